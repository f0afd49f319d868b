#pragma once

#include <JuceHeader.h>

#include <cmath>
#include <complex>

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

/** The gain in dB at frequency of a response held in one channel, by its
    discrete-time Fourier transform. */
inline double responseGainDb (const juce::AudioBuffer<float>& response, int channel, double rate, double frequency)
{
    const auto step = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / rate);
    std::complex<double> phasor (1.0), sum;

    for (int i = 0; i < response.getNumSamples(); ++i)
    {
        sum += static_cast<double> (response.getSample (channel, i)) * phasor;
        phasor *= step;
    }

    return juce::Decibels::gainToDecibels (std::abs (sum), -300.0);
}
