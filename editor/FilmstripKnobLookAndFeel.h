#pragma once

#include "EditorArtwork.h"

#include <memory>
#include <optional>

/** A rotary-knob look that draws one frame of a vertical filmstrip: frame 0
    (the top one) at the slider's minimum, the last frame at its maximum.

    The strip's frame size and last frame index are fixed numbers of each knob,
    not read from the image. A knob with a centre value spreads its strip so
    that the centre falls on the middle frame, as a range skewed for that centre
    would; every other knob steps through its strip linearly.

    The look of an embedded strip asks the shared editor artwork for it, so
    constructing it decodes nothing; until the strip is ready the knob draws
    nothing.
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

    /** A look over a strip that is decoded already (drawn as it stands). */
    FilmstripKnobLookAndFeel (juce::Image strip, Geometry geometry);

    /** A look over one of the embedded strips. */
    FilmstripKnobLookAndFeel (const void* pngData, int pngSize, Geometry geometry);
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

    /** The strip this look draws from. */
    FilmstripFrames& filmstrip() const noexcept { return *frames; }

    const Geometry geometry;

private:
    juce::SharedResourcePointer<EditorArtwork> artwork;
    const std::shared_ptr<FilmstripFrames> frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripKnobLookAndFeel)
};
