#pragma once

#include "SignalSource.h"

/** An input WAV file, read as it is rendered. */
class WavFileSource : public SignalSource
{
public:
    /** Opens the file; on failure the message names it and the reason. */
    juce::Result open (const juce::File& file);

    double getSampleRate() const override { return reader->sampleRate; }
    int getNumChannels() const override { return static_cast<int> (reader->numChannels); }
    juce::int64 getLengthInSamples() const override { return reader->lengthInSamples; }
    juce::Result readNext (juce::AudioBuffer<float>& buffer, int numSamples) override;

private:
    juce::File file;
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 position = 0;
};
