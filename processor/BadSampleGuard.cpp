#include "BadSampleGuard.h"

#include <cmath>

void BadSampleGuard::apply (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        if (! isClean (samples, numSamples))
            mend (samples, numSamples);
    }
}

bool BadSampleGuard::isClean (const float* samples, int numSamples) noexcept
{
    // NaN fails the comparison too. No early exit: the loop vectorises.
    auto clean = true;

    for (int i = 0; i < numSamples; ++i)
        clean &= std::abs (samples[i]) <= magnitudeLimit;

    return clean;
}

void BadSampleGuard::mend (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = samples[i];

        if (! std::isfinite (x))
            samples[i] = 0.0f;
        else if (std::abs (x) > magnitudeLimit)
            samples[i] = std::copysign (magnitudeLimit, x);
    }
}
