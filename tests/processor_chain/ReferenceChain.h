#pragma once

#include "StereoCompressor.h"

#include <JuceHeader.h>

/** The chain as it must behave at the host rate ("os" off) with the type stage
    bypassed and every gain settled: built straight from the compressor, one
    sample frame at a time, to hold the processor's output against. */
class ReferenceChain
{
public:
    struct Settings
    {
        int timeConstant = 0;
        bool stereoLink = true;
        float comp = 0.0f, knee = 0.0f, mix = 100.0f, bias = 0.0f;
        bool sidechain = false;
        float sideGain = 1.0f, inputGainDb = 0.0f;
    };

    ReferenceChain (const Settings& settings, double sampleRate);

    /** Processes the buffer in place; a one-channel buffer runs the mono path. */
    void process (juce::AudioBuffer<float>& buffer);

    /** The VU value for the last processed frame. */
    float vu() const;

private:
    float saturate (float x) const;

    Settings settings;
    StereoCompressor compressor;
};
