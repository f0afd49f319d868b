#pragma once

#include "VevozirivAudioProcessor.h"

#include <utility>
#include <vector>

/** One processor driven as a host would drive it, with the few steps the
    chain tests repeat: set parameters by ID in their own units, prepare for a
    layout, and run a signal through in blocks. */
class ChainHarness
{
public:
    using Settings = std::vector<std::pair<const char*, float>>;

    explicit ChainHarness (const Settings& settings = {});

    void set (const char* id, float value);
    void set (const Settings& settings);
    float raw (const char* id);

    /** Sets the bus layout to mono or stereo and prepares the processor. */
    void prepare (int numChannels, int maximumBlockSize, double sampleRate = 48000.0);

    /** Processes the buffer in place, in consecutive blocks of the given
        length, through the host's bypass when asked. */
    void run (juce::AudioBuffer<float>& buffer, int blockSize, bool bypassed = false);

    /** A copy of the signal after processing it in blocks of the given length. */
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input, int blockSize, bool bypassed = false);

    int latency() const { return processor.getLatencySamples(); }
    float vu() const { return processor.vuLevel.load(); }

    VevozirivAudioProcessor processor;

    /** Loud, level-changing programme: a tone burst pattern with a different
        pitch and phase on each channel and some noise, peaking near 0 dBFS. */
    static juce::AudioBuffer<float> programme (int numChannels, int numSamples, double sampleRate = 48000.0);

    /** The largest difference between the samples of two buffers of one shape. */
    static float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b,
                                int startSample = 0);

};
