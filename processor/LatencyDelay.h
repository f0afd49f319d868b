#pragma once

#include <JuceHeader.h>

/** The plug-in's input, kept back by the latency the plug-in reports, so that
    whatever passes the chain by stays in time with what goes through it.
    The whole input goes in every block; it comes out delayed by any amount
    up to the maximum prepared for. */
class LatencyDelay
{
public:
    /** Allocates room for the delay and the block on top of it, and clears it. */
    void prepare (int numChannels, int maximumDelay, int maximumBlockSize);

    /** Appends the first numSamples of the buffer's channels. */
    void push (const juce::AudioBuffer<float>& input, int numChannels, int numSamples) noexcept;

    /** Writes the block pushed last, delayed by delaySamples (limited to the
        maximum), into dest. A delay of 0 gives back the samples as they were. */
    void read (juce::AudioBuffer<float>& dest, int numChannels, int numSamples, int delaySamples) const noexcept;

    int getMaximumDelay() const noexcept { return maximumDelay; }

private:
    juce::AudioBuffer<float> ring;
    int size = 1;
    int writePosition = 0;
    int maximumDelay = 0;
};
