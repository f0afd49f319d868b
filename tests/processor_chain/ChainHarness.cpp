/*
 * Drives one processor as a host does: parameters go in through the value tree, layout and rate
 * are set before prepareToPlay, and a signal then passes through in place, block by block. The
 * static helpers make a repeatable test signal and measure how far apart two results lie.
 */
#include "ChainHarness.h"

#include <cmath>
#include <cstring>
#include <limits>

ChainHarness::ChainHarness (const Settings& settings) { set (settings); }

void ChainHarness::set (const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    jassert (parameter != nullptr);
    // setValueNotifyingHost takes a normalised 0 to 1 value, so plain units are converted first;
    // raw() reads the parameter back in plain units.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void ChainHarness::set (const Settings& settings)
{
    for (const auto& [id, value] : settings)
        set (id, value);
}

float ChainHarness::raw (const char* id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

void ChainHarness::prepare (int numChannels, int maximumBlockSize, double sampleRate)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor.setBusesLayout (layout);
    // prepareToPlay does not store the rate and block size itself, so they are set first for code
    // that asks getSampleRate() or getBlockSize().
    processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor.prepareToPlay (sampleRate, maximumBlockSize);
}

void ChainHarness::run (juce::AudioBuffer<float>& buffer, int blockSize, bool bypassed)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        // Refers to the caller's samples without copying them. The last block may be short: 1000
        // samples in blocks of 512 give 512 and 488.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        juce::jmin (blockSize, buffer.getNumSamples() - start));
        if (bypassed)
            processor.processBlockBypassed (block, midi);
        else
            processor.processBlock (block, midi);
    }
}

juce::AudioBuffer<float> ChainHarness::process (const juce::AudioBuffer<float>& input, int blockSize, bool bypassed)
{
    auto output = input;
    run (output, blockSize, bypassed);
    return output;
}

juce::AudioBuffer<float> ChainHarness::programme (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    // The fixed seed gives the same noise on every call, so separate runs can be compared sample
    // by sample.
    juce::Random random (1234);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto frequency = 110.0 * (channel + 2);

        for (int i = 0; i < numSamples; ++i)
        {
            // At 48 kHz the 0.12 s burst cycle is 5760 samples, half loud and half quiet; the
            // second channel runs 13 ms ahead of the first.
            const auto t = i / sampleRate;
            // Bursts of 60 ms at changing levels make the compressor attack and release.
            const auto burst = std::fmod (t + 0.013 * channel, 0.12) < 0.06 ? 0.9 : 0.15;
            const auto tone = std::sin (2.0 * juce::MathConstants<double>::pi * frequency * t + channel);
            const auto noise = 0.05 * (random.nextDouble() * 2.0 - 1.0);
            buffer.setSample (channel, i, static_cast<float> (burst * tone + noise));
        }
    }

    return buffer;
}

float ChainHarness::maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b,
                                   int startSample)
{
    jassert (a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
    auto largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = startSample; i < a.getNumSamples(); ++i)
        {
            const auto difference = std::abs (a.getSample (channel, i) - b.getSample (channel, i));

            // A NaN would lose the comparison in jmax and vanish from the result; infinity makes
            // any upper limit in a test fail instead.
            if (std::isnan (difference))
                return std::numeric_limits<float>::infinity();

            largest = juce::jmax (largest, difference);
        }

    return largest;
}

