#pragma once

#include <JuceHeader.h>

#include <atomic>

/** Shows a level as one frame of a vertical filmstrip, stretched over the
    component and refreshed 30 times a second.

    The level is written elsewhere (the audio thread, for the VU needles), so
    the component only ever loads it atomically; the pointee must outlive it.
*/
class FilmStripComponent : public juce::Component,
                           public juce::Timer
{
public:
    FilmStripComponent (const std::atomic<float>* valueToShow, float opacityToDrawWith);
    ~FilmStripComponent() override;

    /** Takes the strip and its frame count, and starts the 30 Hz refresh. */
    void setImage (juce::Image newStrip, size_t frameCount);

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    /** Frame k covers values from k / n up to (k + 1) / n; anything below 0
        shows the first frame, anything from 1 up the last. */
    size_t frameForValue (float v) const;

    const std::atomic<float>* value;
    juce::Image strip;
    size_t numFrames = 0;
    float opacity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripComponent)
};
