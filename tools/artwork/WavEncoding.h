#pragma once

#include <JuceHeader.h>

#include <vector>

namespace WavEncoding
{
using Channels = std::vector<std::vector<double>>;

/** A plain PCM WAV file as JUCE's writer makes it. */
juce::MemoryBlock pcm (const Channels& channels, double sampleRate, int bitsPerSample);

/** A 16-bit mono file in the extensible format, PCM sub-format, marked as
    front centre. JUCE writes mono files with the plain header only, so this
    one is put together here. */
juce::MemoryBlock extensibleMono16 (const std::vector<double>& samples, double sampleRate);
} // namespace WavEncoding
