#pragma once

#include "FilmstripFrames.h"

#include <map>
#include <memory>

/** The decoded artwork that every editor in the process draws from.

    Opening an editor must not wait for the multi-megabyte filmstrips to
    decode, and a second editor, or the same one reopened, must not decode
    them again. Each filmstrip is therefore decoded once, on worker threads in
    parallel, and kept packed (see FilmstripFrames); the pictures that are
    drawn as they are (background, buttons) are held decoded so that JUCE's
    image cache never lets them go.

    Shared through juce::SharedResourcePointer: the processor holds one, so
    the artwork lives as long as a processor does, and the editor's parts hold
    one each, which keeps it alive wherever they are used on their own. It
    sends a change message (on the message thread) whenever a filmstrip has
    become ready.
*/
class EditorArtwork : public juce::ChangeBroadcaster
{
public:
    EditorArtwork();
    ~EditorArtwork() override;

    /** The strip of embedded PNG data, split into frames of frameHeight rows.
        The first call for a resource starts decoding it; names that share
        their data share one strip. Message thread only. */
    std::shared_ptr<FilmstripFrames> filmstrip (const void* pngData, int pngSize, int frameHeight, int frameCount);

    /** The embedded picture decoded through JUCE's image cache, held here so
        that the cache keeps it. Message thread only. */
    juce::Image picture (const void* pngData, int pngSize);

    /** Blocks until every filmstrip asked for so far is ready (for tests and tools). */
    void waitUntilReady();

private:
    void decode (std::shared_ptr<FilmstripFrames> frames, const void* pngData, int pngSize);

    std::map<const void*, std::shared_ptr<FilmstripFrames>> strips;
    std::map<const void*, juce::Image> pictures;
    std::unique_ptr<juce::ThreadPool> workers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorArtwork)
};
