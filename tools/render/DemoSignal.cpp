/*
 * Synthesises a drum and chord loop sample by sample. Kick, hat envelope and chord are pure
 * functions of time, while the running position and the noise generator carry over between calls
 * to readNext. The result therefore does not depend on how the signal is cut into blocks, provided
 * it is read in order.
 */
#include "DemoSignal.h"

#include <cmath>

namespace
{
constexpr double beatSeconds = 0.5; // 120 BPM
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// A sine whose pitch falls exponentially from 150 Hz to 50 Hz, so that its
// phase has a closed form and every beat starts identically.
double kick (double sinceBeat)
{
    constexpr double endHz = 50.0, sweepHz = 100.0, sweepSeconds = 0.03;
    constexpr double amplitude = 0.4, decaySeconds = 0.15;

    // The integral of 50 + 100 * exp (-t / 0.03) Hz; the sweep adds 100 * 0.03 = 3 cycles in the
    // long run.
    const auto phase = twoPi * (endHz * sinceBeat
                                + sweepHz * sweepSeconds * (1.0 - std::exp (-sinceBeat / sweepSeconds)));
    return amplitude * std::exp (-sinceBeat / decaySeconds) * std::sin (phase);
}

double hatEnvelope (double sinceOffBeat)
{
    constexpr double amplitude = 0.12, decaySeconds = 0.02;
    return amplitude * std::exp (-sinceOffBeat / decaySeconds);
}

double chord (double seconds)
{
    constexpr double amplitude = 0.05;
    constexpr double frequencies[] { 220.0, 261.63, 329.63 };

    double sum = 0.0;

    for (auto frequency : frequencies)
        sum += amplitude * std::sin (twoPi * frequency * seconds);

    return sum;
}
} // namespace

DemoSignal::DemoSignal (double rate, juce::int64 lengthInSamples, int channels)
    : sampleRate (rate), length (lengthInSamples), numChannels (channels)
{
    jassert (numChannels == 1 || numChannels == 2);
}

juce::Result DemoSignal::readNext (juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int i = 0; i < numSamples; ++i, ++position)
    {
        const auto seconds = static_cast<double> (position) / sampleRate;
        const auto sinceBeat = std::fmod (seconds, beatSeconds);
        // Shifted by half a beat: 0.25 s gives 0, the start of a hat.
        const auto sinceOffBeat = std::fmod (seconds + beatSeconds / 2.0, beatSeconds);

        // One draw per sample, whatever the channel count, keeps mono and stereo on the same noise
        // sequence.
        const auto hat = hatEnvelope (sinceOffBeat) * (2.0 * noise.nextDouble() - 1.0);
        const auto centre = kick (sinceBeat) + chord (seconds);

        const auto left = centre + hat;
        const auto right = centre + 0.5 * hat;

        if (numChannels == 2)
        {
            buffer.setSample (0, i, static_cast<float> (left));
            buffer.setSample (1, i, static_cast<float> (right));
        }
        else
        {
            // Averages to centre + 0.75 * hat.
            buffer.setSample (0, i, static_cast<float> (0.5 * (left + right)));
        }
    }

    return juce::Result::ok();
}
