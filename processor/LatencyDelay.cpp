/*
 * Writes each block into a ring buffer and reads it back from further behind. Within a block
 * push() must come before read(), which counts back from the write position that push() leaves.
 */
#include "LatencyDelay.h"

void LatencyDelay::prepare (int numChannels, int maximumDelayToUse, int maximumBlockSize)
{
    maximumDelay = juce::jmax (0, maximumDelayToUse);
    // A read reaches back by the block plus the delay, so a block longer than the maximum would
    // overrun samples still needed.
    size = maximumDelay + juce::jmax (1, maximumBlockSize);
    ring.setSize (juce::jmax (1, numChannels), size);
    ring.clear();
    writePosition = 0;
}

void LatencyDelay::push (const juce::AudioBuffer<float>& input, int numChannels, int numSamples) noexcept
{
    const auto channels = juce::jmin (numChannels, ring.getNumChannels());
    const auto first = juce::jmin (numSamples, size - writePosition);

    for (int channel = 0; channel < channels; ++channel)
    {
        ring.copyFrom (channel, writePosition, input, channel, 0, first);
        ring.copyFrom (channel, 0, input, channel, first, numSamples - first);
    }

    writePosition = (writePosition + numSamples) % size;
}

void LatencyDelay::read (juce::AudioBuffer<float>& dest, int numChannels, int numSamples, int delaySamples) const noexcept
{
    const auto channels = juce::jmin (numChannels, ring.getNumChannels());
    const auto delay = juce::jlimit (0, maximumDelay, delaySamples);
    // In C++ % keeps the sign, hence the second wrap: with size 164, position 64, block 64 and
    // delay 100, -100 becomes 64.
    const auto start = ((writePosition - numSamples - delay) % size + size) % size;
    const auto first = juce::jmin (numSamples, size - start);

    for (int channel = 0; channel < channels; ++channel)
    {
        dest.copyFrom (channel, 0, ring, channel, start, first);
        dest.copyFrom (channel, first, ring, channel, 0, numSamples - first);
    }
}
