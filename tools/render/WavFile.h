#pragma once

#include <JuceHeader.h>

/** Reading the input WAV and writing the rendered one (32-bit float). */
class WavFile
{
public:
    struct Audio
    {
        juce::AudioBuffer<float> samples;
        double sampleRate = 0.0;
    };

    static juce::Result read (const juce::File& file, Audio& audio);
    static juce::Result writeFloat (const juce::File& file, const Audio& audio);
};
