#pragma once

#include "VevozirivAudioProcessor.h"

/** Feeds one stored-state blob to a prepared processor as a host restoring a
    session would, then plays a block and saves the state again. Shared by the
    fuzzer and by the regression test that replays the inputs it once broke on. */
class StateFuzzHarness
{
public:
    StateFuzzHarness();

    /** Empty when the processor came through the input sound, otherwise what went wrong. */
    juce::String run (const void* data, size_t size);

    static constexpr double sampleRate = 48000.0;
    static constexpr int maximumBlockSize = 256;

private:
    juce::String playAndCheck (int numSamples);

    VevozirivAudioProcessor processor;
    juce::MemoryBlock freshState;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::int64 position = 0;
    int preparedOversampling = 0;
};
