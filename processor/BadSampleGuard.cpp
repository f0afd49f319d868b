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
    // NaN fails the comparison, so it is caught with the infinities.
    for (int i = 0; i < numSamples; ++i)
        if (! (std::abs (samples[i]) <= magnitudeLimit))
            samples[i] = 0.0f;
}
