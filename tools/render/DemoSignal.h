#pragma once

#include "SignalSource.h"

/** The generated programme of --demo: a 120 BPM loop of kick, off-beat
    hi-hats and a sustained chord, with the level changes a compressor reacts
    to. The same arguments always give the same samples. */
class DemoSignal : public SignalSource
{
public:
    /** One channel holds the stereo programme mixed to mono. */
    DemoSignal (double sampleRate, juce::int64 lengthInSamples, int numChannels);

    double getSampleRate() const override { return sampleRate; }
    int getNumChannels() const override { return numChannels; }
    juce::int64 getLengthInSamples() const override { return length; }
    juce::Result readNext (juce::AudioBuffer<float>& buffer, int numSamples) override;

private:
    const double sampleRate;
    const juce::int64 length;
    const int numChannels;
    juce::int64 position = 0;
    juce::Random noise { 20270101 };
};
