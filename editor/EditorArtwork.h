#pragma once

#include "FilmstripFrames.h"

#include <future>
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
class EditorArtwork : public juce::ChangeBroadcaster,
                      private juce::AsyncUpdater
{
public:
    EditorArtwork();
    ~EditorArtwork() override;

    /** The strip of embedded PNG data, split into frames of frameHeight rows;
        names that share their data share one strip. A new strip is decoded
        once startDecoding() runs. Message thread only. */
    std::shared_ptr<FilmstripFrames> filmstrip (const void* pngData, int pngSize, int frameHeight, int frameCount);

    /** Starts decoding an embedded picture on a thread of its own, so that a
        later picture() for it finds it decoded, or waits less. Message thread only. */
    void preparePicture (const void* pngData, int pngSize);

    /** The embedded picture decoded through JUCE's image cache, held here so
        that the cache keeps it. Message thread only. */
    juce::Image picture (const void* pngData, int pngSize);

    /** Starts decoding the strips asked for so far, once the message thread
        is done with what it is doing (a first paint, say): the decoding
        threads then do not compete with opening the window. */
    void startDecodingSoon();

    /** Starts decoding the strips asked for so far, now. */
    void startDecoding();

    /** Bytes held for the artwork: the strips packed or decoded, and the pictures. */
    size_t heldBytes() const;

    /** Blocks until every filmstrip asked for so far is ready (for tests and tools). */
    void waitUntilReady();

private:
    void handleAsyncUpdate() override;
    void decode (std::shared_ptr<FilmstripFrames> frames, const void* pngData, int pngSize);

    std::map<const void*, std::shared_ptr<FilmstripFrames>> strips;
    std::map<const void*, juce::Image> pictures;
    std::map<const void*, std::future<juce::Image>> pendingPictures;
    std::vector<std::function<void()>> waiting;
    std::unique_ptr<juce::ThreadPool> workers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorArtwork)
};
