#pragma once

#include <JuceHeader.h>

/** Peak and RMS over every channel of a signal that arrives in blocks, and
    how many of its samples were not finite. A NaN or an infinity would turn
    the RMS into nonsense, so the levels are those of the finite samples and
    the others are counted apart. */
class LevelMeter
{
public:
    void add (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);

    float getPeak() const noexcept { return peak; }
    float getRms() const noexcept;
    juce::int64 getNumNonFinite() const noexcept { return nonFinite; }

    /** "peak -6.02 dBFS RMS -18.00 dBFS, 0 samples not finite", with "-inf" for silence. */
    juce::String describe() const;

private:
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    juce::int64 count = 0;
    juce::int64 nonFinite = 0;
};
