#pragma once

#include <JuceHeader.h>

/** Peak and RMS over every channel of a signal that arrives in blocks. */
class LevelMeter
{
public:
    void add (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);

    float getPeak() const noexcept { return peak; }
    float getRms() const noexcept;

    /** "peak -6.02 dBFS RMS -18.00 dBFS", with "-inf" for silence. */
    juce::String describe() const;

private:
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    juce::int64 count = 0;
};
