#pragma once

#include <JuceHeader.h>

#include <optional>

/** A rotary-knob look that draws one frame of a vertical filmstrip: frame 0
    (the top one) at the slider's minimum, the last frame at its maximum.

    The strip's frame size and last frame index are fixed numbers of each knob,
    not read from the image. A knob with a centre value spreads its strip so
    that the centre falls on the middle frame, as a range skewed for that centre
    would; every other knob steps through its strip linearly.
*/
class FilmstripKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    struct Geometry
    {
        int frameWidth = 0;
        int frameHeight = 0;
        int lastFrame = 0;
        std::optional<double> centre {};
    };

    FilmstripKnobLookAndFeel (juce::Image strip, Geometry geometry);
    ~FilmstripKnobLookAndFeel() override;

    /** Copies the frame for the slider's value, unscaled, with its top-left
        corner at (x, y); the slider's size, position proportion and angles play
        no part. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    /** The frame index for a value in [minimum, maximum], or nothing when the
        range gives no finite index (an empty range, or a centre outside it). */
    std::optional<int> frameFor (double value, double minimum, double maximum) const;

    const juce::Image filmstrip;
    const Geometry geometry;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripKnobLookAndFeel)
};
