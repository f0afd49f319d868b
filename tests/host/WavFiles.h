#pragma once

#include <JuceHeader.h>

/** The WAV files that the bundle-driving tests hand to osterlind-render and
    read back from it. */
class WavFiles
{
public:
    struct Contents
    {
        juce::AudioBuffer<float> samples;
        double sampleRate = 0.0;
        unsigned int bitsPerSample = 0;
        bool floatingPoint = false;
    };

    static bool read (const juce::File& file, Contents& contents);

    /** Writes 32-bit float samples, so that what the tool reads is exactly
        what the test made. */
    static bool writeFloat (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate);
};
