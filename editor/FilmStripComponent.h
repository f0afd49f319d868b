#pragma once

#include "FilmstripFrames.h"

#include <atomic>
#include <memory>

/** Shows a level as one frame of a vertical filmstrip, stretched over the
    component. The level is polled 30 times a second, and the component
    repaints only when the frame it shows has to change: a needle that stands
    still costs nothing to draw.

    The level is written elsewhere (the audio thread, for the VU needles), so
    the component only ever loads it atomically; the pointee must outlive it.
*/
class FilmStripComponent : public juce::Component,
                           public juce::Timer
{
public:
    FilmStripComponent (const std::atomic<float>* valueToShow, float opacityToDrawWith);
    ~FilmStripComponent() override;

    /** Takes the strip and its frame count, and starts the 30 Hz poll. */
    void setImage (juce::Image newStrip, size_t frameCount);

    /** Takes a strip that may still be decoding, and starts the 30 Hz poll;
        the component shows nothing until the strip is ready. */
    void setFrames (std::shared_ptr<FilmstripFrames> newFrames);

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    /** Frame k covers values from k / n up to (k + 1) / n; anything below 0
        shows the first frame, anything from 1 up the last. */
    static size_t frameForValue (float v, size_t numFrames);

    /** The frame the current level calls for, or -1 while there is none. */
    int wantedFrame() const;

    const std::atomic<float>* value;
    std::shared_ptr<FilmstripFrames> frames;
    float opacity;

    // What the last paint drew (-1: nothing), so the poll knows when to repaint.
    int shownFrame = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripComponent)
};
