#pragma once

#include <JuceHeader.h>

#include <array>
#include <vector>

/** A second-order filter that sounds at any rate as a float design sounds at
    the rate it was made for.

    At that rate it is JUCE's float filter with the design itself, as it has
    always been. At any other rate the design is taken back through the
    bilinear transform to the analogue filter it stands for, and that is
    brought to the new rate and run in double precision: a float filter with
    poles a few hertz from DC at a high rate cannot hold them where they
    belong, since its coefficients there differ from 2 and 1 by less than a
    float resolves, and a shelf or high-pass made there in float bends the low
    end by decibels.
*/
class RateMatchedBiquad
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    /** Off the audio thread: allocates. design is a second-order filter made
        for designRate. */
    void prepare (const juce::dsp::ProcessSpec& spec, const Coefficients& design, double designRate);

    /** At most as many channels as prepared for; further ones pass as they are. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    void reset() noexcept;

    /** The double-precision coefficients b0, b1, b2, a1, a2 (a0 = 1) that the
        design becomes at sampleRate. */
    static std::array<double, 5> matchedCoefficients (const Coefficients& design, double designRate, double sampleRate);

private:
    using DesignFilter = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, Coefficients>;

    DesignFilter atDesignRate;
    bool runsDesign = true;
    std::array<double, 5> matched {};
    std::vector<std::array<double, 2>> states;
};
