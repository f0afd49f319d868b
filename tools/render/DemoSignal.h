#pragma once

#include <JuceHeader.h>

/** The generated programme of --demo: a 120 BPM loop of kick, off-beat
    hi-hats and a sustained chord, with level changes a compressor reacts to.
    The same arguments always give the same samples. */
class DemoSignal
{
public:
    /** Fills a new buffer of the given length with the programme in one
        channel (the stereo mix summed) or two. */
    static juce::AudioBuffer<float> generate (double sampleRate, int numSamples, int numChannels);
};
