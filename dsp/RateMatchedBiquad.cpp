/*
 * Picks one of two filters in prepare, and process keeps to that choice until the next prepare. At
 * the design's own rate JUCE's filter does the work; otherwise a double-precision loop runs the
 * converted coefficients. That loop carries two state values per channel from block to block.
 */
#include "RateMatchedBiquad.h"

void RateMatchedBiquad::prepare (const juce::dsp::ProcessSpec& spec, const Coefficients& design, double designRate)
{
    runsDesign = spec.sampleRate == designRate;

    if (runsDesign)
    {
        *atDesignRate.state = design;
        // The design is already in place, so the filters size their state for its order here and
        // not during the first block.
        atDesignRate.prepare (spec);
    }
    else
    {
        matched = matchedCoefficients (design, designRate, spec.sampleRate);
    }

    // Also clears what an earlier prepare left behind.
    states.assign (spec.numChannels, {});
}

void RateMatchedBiquad::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (runsDesign)
    {
        atDesignRate.process (context);
        return;
    }

    auto& block = context.getOutputBlock();
    const auto [b0, b1, b2, a1, a2] = matched;
    const auto numChannels = juce::jmin (block.getNumChannels(), states.size());

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto [s1, s2] = states[channel];

        // Transposed direct form II.
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto x = static_cast<double> (samples[i]);
            const auto y = b0 * x + s1;
            s1 = b1 * x - a1 * y + s2;
            s2 = b2 * x - a2 * y;
            samples[i] = static_cast<float> (y);
        }

        // The loop works on local copies, so the next block continues only from what is stored
        // here.
        states[channel] = { s1, s2 };
    }
}

void RateMatchedBiquad::reset() noexcept
{
    atDesignRate.reset();

    for (auto& state : states)
        state = {};
}

std::array<double, 5> RateMatchedBiquad::matchedCoefficients (const Coefficients& design, double designRate,
                                                              double sampleRate)
{
    jassert (design.getFilterOrder() == 2);
    const auto* c = design.getRawCoefficients();
    // JUCE stores b0, b1, b2, a1, a2 already divided by a0, so the leading 1 of the denominator is
    // put back by hand.
    const std::array<double, 3> b { c[0], c[1], c[2] };
    const std::array<double, 3> a { 1.0, c[3], c[4] };

    // z = (k + s) / (k - s) with k = 2 fs: a polynomial in 1/z of degree two
    // becomes one in s (highest power first), and back.
    const auto toAnalogue = [k = 2.0 * designRate] (const std::array<double, 3>& p)
    {
        return std::array<double, 3> { p[0] - p[1] + p[2], k * 2.0 * (p[0] - p[2]), k * k * (p[0] + p[1] + p[2]) };
    };

    const auto toDigital = [k = 2.0 * sampleRate] (const std::array<double, 3>& p)
    {
        const auto s2 = p[0] * k * k, s1 = p[1] * k, s0 = p[2];
        return std::array<double, 3> { s2 + s1 + s0, 2.0 * (s0 - s2), s2 - s1 + s0 };
    };

    // For rates 1 and 2, {1, 0, 0} becomes {1, 4, 4} and then {36, -24, 4}. The sum grows from 1
    // to 16, a factor that numerator and denominator share, so dividing by a0 leaves the gain at
    // DC as designed.
    const auto numerator = toDigital (toAnalogue (b));
    const auto denominator = toDigital (toAnalogue (a));
    const auto a0 = denominator[0];

    return { numerator[0] / a0, numerator[1] / a0, numerator[2] / a0, denominator[1] / a0, denominator[2] / a0 };
}
