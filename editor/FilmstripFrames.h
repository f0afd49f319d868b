#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <memory>
#include <vector>

/** The frames of one vertical filmstrip, handed out one at a time.

    A strip either stays decoded as it was given (small strips and the ones
    callers decode themselves), or is packed: each frame's rows are kept as
    their differences to the row above, deflated, and a frame is unpacked
    only when it is asked for. Packing keeps a strip in a fraction of its
    decoded size, so an editor holds only the frames it shows, at full
    resolution, whatever size its window has.

    A packed strip is filled once, on any thread, and becomes ready
    afterwards; frames are asked for on the message thread only.
*/
class FilmstripFrames
{
public:
    /** An empty strip that pack() fills later; it shows nothing until then. */
    FilmstripFrames (const void* sourceData, int frameHeight, int frameCount);

    /** A strip kept decoded as it stands; a null image gives a strip that is
        ready but has no frames. */
    static std::shared_ptr<FilmstripFrames> fromImage (juce::Image strip, int frameHeight, int frameCount);

    /** Packs the decoded strip's frames and makes the strip ready. Rows below
        the last whole frame are dropped, as nothing ever shows them. */
    void pack (const juce::Image& strip);

    bool isReady() const noexcept { return ready.load (std::memory_order_acquire); }

    /** The number of frames, once ready (0 before, and for a strip that could
        not be decoded). */
    int getNumFrames() const noexcept { return isReady() ? numFrames : 0; }

    /** Frame index as an image of its own (null before the strip is ready or
        for an index outside it). The last few frames shown stay unpacked. */
    juce::Image frame (int index);

    /** The embedded data this strip was decoded from (null for fromImage). */
    const void* source() const noexcept { return sourceData; }

    /** Bytes held for the strip, packed or decoded, not counting unpacked frames. */
    size_t heldBytes() const noexcept;

private:
    struct Unpacked
    {
        int index;
        juce::Image image;
    };

    /** Packs frames first up to end; each call writes only its own frames. */
    void packFrames (const juce::Image::BitmapData& data, int first, int end);

    juce::Image unpack (int index) const;

    const void* const sourceData;
    const int frameHeight;
    int numFrames;
    int frameWidth = 0;

    juce::Image decoded;
    std::vector<juce::MemoryBlock> packed;
    std::atomic<bool> ready { false };

    // Most recently shown first.
    std::vector<Unpacked> recent;
    // Enough for two components sharing a strip and a third on its way.
    static constexpr size_t recentFrames = 3;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripFrames)
};
