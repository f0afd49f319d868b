/*
 * Turns a knob value into a position from 0 to 1, and a position into a pointer angle. The
 * factories fix the curve, and withMarks returns a copy carrying the marks.
 */
#include "KnobScale.h"

KnobScale::KnobScale (double low, double high, double skewFactor, int frames)
    : lo (low), hi (high), skew (skewFactor), stepFrames (frames)
{
}

KnobScale KnobScale::linear (double low, double high)
{
    return { low, high, 1.0, 0 };
}

// Solves pow (p, skew) = 0.5 for the centre's proportion p: 0 to 100 centred on 25 gives 0.5. The
// centre must lie strictly between low and high.
KnobScale KnobScale::centreSkewed (double low, double high, double centre)
{
    // The looks keep this skew in single precision; so do the marks.
    auto skewFactor = (float) (std::log (0.5) / std::log ((centre - low) / (high - low)));
    return { low, high, (double) skewFactor, 0 };
}

KnobScale KnobScale::stepped (double low, double high, int lastFrame)
{
    return { low, high, 1.0, lastFrame };
}

KnobScale KnobScale::withMarks (std::vector<Mark> newMarks) const
{
    auto copy = *this;
    copy.marks = std::move (newMarks);
    return copy;
}

double KnobScale::positionFor (double value) const
{
    auto proportion = juce::jlimit (0.0, 1.0, (value - lo) / (hi - lo));
    auto position = std::pow (proportion, skew);

    // Rounds up to a frame: with 10 as the last frame, 0.31 becomes 0.4.
    if (stepFrames > 0)
        return std::ceil (position * stepFrames) / stepFrames;

    return position;
}

float KnobScale::angleFor (double position)
{
    return startAngle + sweep * (float) position;
}
