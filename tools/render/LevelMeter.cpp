/*
 * Accumulates peak, squares and counts over repeated add calls, pooling the channels into one
 * figure. Reading the results resets nothing.
 */
#include "LevelMeter.h"

#include <cmath>

namespace
{
juce::String toDecibels (float gain)
{
    if (gain <= 0.0f)
        return "-inf";

    // The floor of -1000 dB keeps very quiet gains from being clamped at JUCE's default of -100.
    return juce::String (juce::Decibels::gainToDecibels (gain, -1000.0f), 2);
}
} // namespace

void LevelMeter::add (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);

        for (int i = 0; i < numSamples; ++i)
        {
            if (! std::isfinite (samples[i]))
            {
                ++nonFinite;
                continue;
            }

            peak = juce::jmax (peak, std::abs (samples[i]));
            sumOfSquares += static_cast<double> (samples[i]) * samples[i];
            ++count;
        }
    }
}

float LevelMeter::getRms() const noexcept
{
    // Finite samples 1, 0, 0, 0 give sqrt (1 / 4) = 0.5, shown as -6.02; with none counted the
    // result is 0, shown as "-inf".
    return count > 0 ? static_cast<float> (std::sqrt (sumOfSquares / static_cast<double> (count))) : 0.0f;
}

juce::String LevelMeter::describe() const
{
    return "peak " + toDecibels (peak) + " dBFS RMS " + toDecibels (getRms()) + " dBFS, "
         + juce::String (nonFinite) + (nonFinite == 1 ? " sample" : " samples") + " not finite";
}
