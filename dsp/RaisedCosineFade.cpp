/*
 * Keeps the fade as a whole-sample position between 0 and length, so one turned round retraces the
 * same curve. setTarget changes only the direction and any hold, while jumpTo moves the position
 * too. mix draws one gain per sample from nextGain, which carries the fade across blocks.
 */
#include "RaisedCosineFade.h"

#include <cmath>

void RaisedCosineFade::prepare (double sampleRate, double seconds) noexcept
{
    // At least 1, since nextGain divides by it.
    length = juce::jmax (1, juce::roundToInt (sampleRate * seconds));
    jumpTo (towardsIn);
}

void RaisedCosineFade::setTarget (bool in) noexcept
{
    // Turned round during the hold, the fade has nothing left to wait for.
    if (! in)
        holdSamples = 0;

    towardsIn = in;
}

void RaisedCosineFade::fadeInAfter (int delaySamples) noexcept
{
    jumpTo (false);
    towardsIn = true;
    // Must follow jumpTo, which clears the hold.
    holdSamples = juce::jmax (0, delaySamples);
}

void RaisedCosineFade::jumpTo (bool in) noexcept
{
    towardsIn = in;
    position = in ? length : 0;
    holdSamples = 0;
}

float RaisedCosineFade::nextGain() noexcept
{
    if (holdSamples > 0)
    {
        --holdSamples;
        return 0.0f;
    }

    // Stepping before the gain is taken ends a fade in on 1: with length 4 it gives 0.146, 0.5,
    // 0.854, 1.
    position = juce::jlimit (0, length, position + (towardsIn ? 1 : -1));

    const auto phase = static_cast<double> (position) / static_cast<double> (length);
    return static_cast<float> (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * phase));
}

void RaisedCosineFade::mix (juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out,
                            int numChannels, int numSamples) noexcept
{
    auto* const* inChannels = in.getArrayOfWritePointers();
    const auto* const* outChannels = out.getArrayOfReadPointers();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto g = nextGain();

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto o = outChannels[channel][i];
            inChannels[channel][i] = o + g * (inChannels[channel][i] - o);
        }
    }
}
