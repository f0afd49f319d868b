#pragma once

#include <JuceHeader.h>
#include <vector>

/** Where a knob value lands on the 270 degree sweep of its filmstrip. The
    strips draw frame k at position k / lastFrame, and the knob looks pick the
    frame from the value, so the panel prints every mark with these rules. */
class KnobScale
{
public:
    struct Mark
    {
        double value;
        juce::String text; // empty for a minor tick
    };

    /** Frame follows the value in proportion. */
    static KnobScale linear (double lo, double hi);
    /** Frame follows pow (proportion, skew) with the skew that puts centre on the middle frame. */
    static KnobScale centreSkewed (double lo, double hi, double centre);
    /** A knob that only ever rests on whole values: marks go to the frame it shows. */
    static KnobScale stepped (double lo, double hi, int lastFrame);

    KnobScale withMarks (std::vector<Mark> newMarks) const;

    double positionFor (double value) const;
    const std::vector<Mark>& getMarks() const noexcept { return marks; }

    /** Pointer angle in radians, clockwise from twelve o'clock, for a position 0..1. */
    static float angleFor (double position);

    static constexpr float sweep = juce::MathConstants<float>::pi * 1.5f;
    static constexpr float startAngle = -sweep * 0.5f;

private:
    KnobScale (double lo, double hi, double skew, int stepFrames);

    double lo, hi, skew;
    int stepFrames; // 0 unless the marks snap to frames
    std::vector<Mark> marks;
};
