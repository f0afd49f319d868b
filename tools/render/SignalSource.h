#pragma once

#include <JuceHeader.h>

/** The signal a render reads, block by block, so that a long input never has
    to be held in memory at once. */
class SignalSource
{
public:
    virtual ~SignalSource() = default;

    virtual double getSampleRate() const = 0;
    virtual int getNumChannels() const = 0;
    virtual juce::int64 getLengthInSamples() const = 0;

    /** Fills the first numSamples samples of the buffer's first
        getNumChannels() channels with the next part of the signal. */
    virtual juce::Result readNext (juce::AudioBuffer<float>& buffer, int numSamples) = 0;
};
