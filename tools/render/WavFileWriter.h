#pragma once

#include <JuceHeader.h>

/** The rendered output: a 32-bit float WAV file, written block by block. */
class WavFileWriter
{
public:
    /** Replaces whatever the file held. */
    juce::Result open (const juce::File& file, double sampleRate, int numChannels);

    juce::Result write (const juce::AudioBuffer<float>& buffer, int numSamples);

    /** Completes the file's header; the file is not a valid WAV before. */
    juce::Result close();

private:
    juce::Result failure() const;

    juce::File file;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
