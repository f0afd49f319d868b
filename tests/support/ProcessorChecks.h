#pragma once

#include "VevozirivAudioProcessor.h"

/** Checks and drivers shared by the reliability tests, the state fuzzer and
    the reliability benchmarks. Everything here works on a processor in-process,
    the way a host would drive it. */
namespace ProcessorChecks
{
/** A loud, deterministic stereo programme: two detuned sines over noise. */
void fillProgramme (juce::AudioBuffer<float>& buffer, double sampleRate, juce::int64 startSample, float peak);

/** Empty when every sample of the buffer is finite, else where the first one that is not lies. */
juce::String firstNonFiniteSample (const juce::AudioBuffer<float>& buffer);

/** Empty when every parameter's raw value is finite and inside its range. */
juce::String firstParameterOutsideItsRange (VevozirivAudioProcessor& processor);

/** Sets every parameter to a value drawn from the random generator, as automation would. */
void setEveryParameterAtRandom (VevozirivAudioProcessor& processor, juce::Random& random);

/** Moves every parameter away from its default to a value inside its range. */
void changeEveryParameterFromItsDefault (VevozirivAudioProcessor& processor);

/** Runs the message loop until the state tree holds every parameter's current
    value: JUCE copies changes into the tree on a timer, and a state taken
    before that holds the old values. False when that did not happen in time. */
bool settleStateTree (VevozirivAudioProcessor& processor);

juce::MemoryBlock stateOf (juce::AudioProcessor& processor);
void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& blob);

/** The raw value of a parameter, by its ID. */
float raw (VevozirivAudioProcessor& processor, const juce::String& id);
} // namespace ProcessorChecks
