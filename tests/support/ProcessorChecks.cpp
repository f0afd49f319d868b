/*
 * Generates test audio, drives a processor's parameters and state, and reports the first value
 * that breaks a rule as text, empty when there is none. The parameter checks read current values
 * through raw, in real units, while the setters work on the normalised 0 to 1 scale. After
 * changing parameters, call settleStateTree before stateOf, or the blob may hold old values.
 */
#include "ProcessorChecks.h"

#include <cmath>

namespace ProcessorChecks
{
namespace
{
// Throws std::bad_cast for a parameter that is not ranged, so a test stops here and does not read
// a wrong type.
juce::RangedAudioParameter& ranged (juce::AudioProcessorParameter& parameter)
{
    return dynamic_cast<juce::RangedAudioParameter&> (parameter);
}
} // namespace

void fillProgramme (juce::AudioBuffer<float>& buffer, double sampleRate, juce::int64 startSample, float peak)
{
    // The hiss depends on where a block starts, so the same block repeats exactly, but cutting the
    // programme into other block sizes changes it.
    juce::Random noise (startSample + 1);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        // 113 Hz in channel 0 and 223 Hz in channel 1, so the channels differ.
        const auto frequency = 110.0 * (channel + 1) + 3.0;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Time runs from the programme's start, which keeps the tones continuous across
            // blocks.
            const auto t = static_cast<double> (startSample + i) / sampleRate;
            const auto tone = 0.6 * std::sin (juce::MathConstants<double>::twoPi * frequency * t)
                            + 0.25 * std::sin (juce::MathConstants<double>::twoPi * 2311.0 * t);
            // The weights 0.6, 0.25 and 0.15 add up to 1, so no sample exceeds peak.
            const auto hiss = 0.15 * (2.0 * noise.nextDouble() - 1.0);
            samples[i] = static_cast<float> (peak * (tone + hiss));
        }
    }
}

juce::String firstNonFiniteSample (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return "channel " + juce::String (channel) + ", sample " + juce::String (i) + " is "
                     + juce::String (buffer.getSample (channel, i));

    return {};
}

juce::String firstParameterOutsideItsRange (VevozirivAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto& p = ranged (*parameter);
        const auto value = raw (processor, p.paramID);
        const auto& range = p.getNormalisableRange();

        // NaN fails both range comparisons, so it needs the isfinite test to be caught.
        if (! std::isfinite (value) || value < range.start || value > range.end)
            return p.paramID + " = " + juce::String (value);
    }

    return {};
}

void setEveryParameterAtRandom (VevozirivAudioProcessor& processor, juce::Random& random)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

void changeEveryParameterFromItsDefault (VevozirivAudioProcessor& processor)
{
    // A third of the way along from the default, wrapping, lands every float,
    // every switch and every choice somewhere other than where it started.
    for (auto* parameter : processor.getParameters())
    {
        auto& p = ranged (*parameter);
        const auto steps = p.getNumSteps();
        const auto moved = std::fmod (p.getDefaultValue() + 0.37f, 1.0f);
        // A default of 0.8 moves to 1.17 and wraps to 0.17. A switch that is off would only reach
        // 0.37 and stay off, so two-step parameters are flipped instead.
        const auto value = steps == 2 ? 1.0f - p.getDefaultValue() : moved;
        p.setValueNotifyingHost (value);
    }
}

bool settleStateTree (VevozirivAudioProcessor& processor)
{
    auto& state = processor.getValueTreeState();
    const auto treeIsCurrent = [&]
    {
        for (auto* parameter : processor.getParameters())
        {
            const auto& id = ranged (*parameter).paramID;
            const auto child = state.state.getChildWithProperty ("id", id);

            if (! child.isValid() || static_cast<float> (child["value"]) != raw (processor, id))
                return false;
        }

        return true;
    };

    // Waits about two seconds at most, in 20 ms slices. Call it on the message thread, which has
    // to run the timer.
    for (int attempt = 0; attempt < 100 && ! treeIsCurrent(); ++attempt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    return treeIsCurrent();
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
}

// The id must exist: getRawParameterValue returns null for an unknown one, and the result is
// dereferenced here.
float raw (VevozirivAudioProcessor& processor, const juce::String& id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}
} // namespace ProcessorChecks
