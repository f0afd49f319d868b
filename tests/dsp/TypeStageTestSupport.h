#pragma once

#include <JuceHeader.h>

#include <cmath>

/** A deterministic test programme: noise plus a low tone, loud enough to
    drive the hysteresis well into its curve. */
inline juce::AudioBuffer<float> makeProgramme (int numChannels, int numSamples, int seed, float level = 0.3f)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (seed);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto tone = std::sin (0.01f * (float) (i + 37 * seed) + (float) c);
            buffer.setSample (c, i, level * (0.6f * tone + 0.4f * (2.0f * random.nextFloat() - 1.0f)));
        }

    return buffer;
}

inline float maxAbsDifference (const juce::AudioBuffer<float>& x, int channelX,
                               const juce::AudioBuffer<float>& y, int channelY)
{
    auto result = 0.0f;

    for (int i = 0; i < x.getNumSamples(); ++i)
        result = juce::jmax (result, std::abs (x.getSample (channelX, i) - y.getSample (channelY, i)));

    return result;
}

inline float peakOf (const juce::AudioBuffer<float>& x, int channel)
{
    return x.getMagnitude (channel, 0, x.getNumSamples());
}
