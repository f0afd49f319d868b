// A hostile host: blocks of any size up to four times the prepared maximum,
// every parameter automated every block, prepare and release at random points
// with changing rates and layouts, and now and then a block that a glitching
// plug-in before ours spoilt. Nothing may crash, go non-finite, allocate on
// the audio thread or report a latency the chain's rules do not give.

#include "AllocationCounter.h"
#include "BadSamples.h"
#include "LockCounter.h"
#include "ProcessorChecks.h"
#include "TapeEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>

namespace
{
constexpr juce::int64 seed = 0x05ce1d;
constexpr int numBlocks = 4000;
constexpr std::array<double, 4> sampleRates { 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr std::array<int, 4> maximumBlockSizes { 32, 128, 256, 512 };

/** What the chain must report, worked out from its rules with objects of our own:
    the main oversampler as prepareToPlay builds it, and the three type units. */
class LatencyRules
{
public:
    void prepared (double sampleRate, int maximumBlockSize, int numChannels, int oversamplingIndex)
    {
        // The units' integer latency is only worked out when they are prepared.
        for (auto& unit : units)
            unit.prepare (sampleRate, maximumBlockSize);

        using Oversampling = juce::dsp::Oversampling<float>;
        Oversampling reference ((size_t) numChannels, (size_t) oversamplingIndex,
                                Oversampling::filterHalfBandPolyphaseIIR, true, false);
        oversamplerLatency = reference.getLatencyInSamples();
    }

    /** The block's settings as the chain reads them; the type selection sticks. */
    int expectedFor (int oversamplingIndex, bool typeA, bool typeB, bool typeC, bool typeO)
    {
        if (typeA)
            selectedUnit = 0;
        else if (typeB)
            selectedUnit = 1;
        else if (typeC)
            selectedUnit = 2;

        auto& unit = units[(size_t) selectedUnit];
        unit.setOversamplingIndex (oversamplingIndex);
        unitLatency = typeO ? 0 : unit.getLatencySamples();
        bypassed = typeO;

        if (typeO)
            return static_cast<int> (oversamplerLatency);

        return static_cast<int> (oversamplerLatency + static_cast<float> (unitLatency));
    }

    juce::String describe() const
    {
        return "oversampler " + juce::String (oversamplerLatency, 4) + ", unit " + juce::String (selectedUnit)
             + (bypassed ? " bypassed" : " adding " + juce::String (unitLatency));
    }

private:
    float oversamplerLatency = 0.0f;
    int selectedUnit = 0;
    int unitLatency = 0;
    bool bypassed = false;
    std::array<TapeEngine, 3> units { TapeEngine (0, 0), TapeEngine (1, 0), TapeEngine (2, 0) };
};

juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& set)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return layout;
}

bool on (VevozirivAudioProcessor& processor, const char* id) { return ProcessorChecks::raw (processor, id) != 0.0f; }

int expectedLatency (VevozirivAudioProcessor& processor, LatencyRules& rules)
{
    return rules.expectedFor (juce::roundToInt (ProcessorChecks::raw (processor, "os")),
                              on (processor, "typeAbutton"), on (processor, "typeBbutton"),
                              on (processor, "typeCbutton"), on (processor, "typeObutton"));
}

TEST (AutomationStress, HostileHostNeverBreaksTheChain)
{
    std::cout << "automation stress seed " << seed << ", " << numBlocks << " blocks" << std::endl;
    juce::Random random (seed);
    VevozirivAudioProcessor processor;
    LatencyRules rules;
    juce::AudioBuffer<float> buffer (2, 4 * maximumBlockSizes.back());
    juce::MidiBuffer midi;

    bool prepared = false;
    double sampleRate = 0.0;
    int maximumBlockSize = 0;
    juce::int64 position = 0;
    int processedBlocks = 0;
    int latency = processor.getLatencySamples();

    for (int block = 0; block < numBlocks; ++block)
    {
        if (! prepared || random.nextInt (150) == 0)
        {
            processor.releaseResources();
            prepared = false;

            // Now and then a host stays released for a few blocks.
            if (random.nextInt (4) == 0)
            {
                const auto stereo = random.nextBool();
                ASSERT_TRUE (processor.setBusesLayout (layoutOf (stereo ? juce::AudioChannelSet::stereo()
                                                                        : juce::AudioChannelSet::mono())));
            }
            else
            {
                sampleRate = sampleRates[(size_t) random.nextInt ((int) sampleRates.size())];
                maximumBlockSize = maximumBlockSizes[(size_t) random.nextInt ((int) maximumBlockSizes.size())];
                processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
                processor.prepareToPlay (sampleRate, maximumBlockSize);
                rules.prepared (sampleRate, maximumBlockSize, processor.getTotalNumOutputChannels(),
                                juce::roundToInt (ProcessorChecks::raw (processor, "os")));
                prepared = true;

                // Activation reports the latency that the settings of the moment give.
                if (on (processor, "powerPower"))
                    latency = expectedLatency (processor, rules);

                ASSERT_EQ (processor.getLatencySamples(), latency) << "prepared; " << rules.describe();
            }
        }

        ProcessorChecks::setEveryParameterAtRandom (processor, random);
        const auto numChannels = processor.getTotalNumOutputChannels();
        const auto numSamples = random.nextInt (4 * juce::jmax (1, maximumBlockSize) + 1);
        buffer.setSize (numChannels, numSamples, false, false, true);
        ProcessorChecks::fillProgramme (buffer, juce::jmax (sampleRate, 44100.0), position, 2.0f * random.nextFloat());
        position += numSamples;

        if (numSamples > 0 && random.nextInt (8) == 0)
            for (auto n = 1 + random.nextInt (4); --n >= 0;)
                buffer.setSample (random.nextInt (numChannels), random.nextInt (numSamples), BadSamples::random (random));

        // Unprepared, the chain must hand the block back untouched; switched
        // off, it hands back the input delayed, bad samples and all.
        const auto untouched = ! prepared;
        const auto poweredOn = on (processor, "powerPower");
        const auto vuBefore = processor.vuLevel.load();
        juce::AudioBuffer<float> input;

        if (untouched)
            input.makeCopyOf (buffer);

        const auto settings = "block " + juce::String (block) + " of " + juce::String (numSamples) + " samples, "
                            + juce::String (numChannels) + " channels at " + juce::String (sampleRate) + " Hz";
        {
            AllocationCounter allocations;
            LockCounter locks;
            processor.processBlock (buffer, midi);
            ASSERT_EQ (allocations.count(), 0u) << settings;
            ASSERT_EQ (locks.count(), 0u) << settings;
        }

        // A block handed back untouched keeps whatever it came with.
        if (! untouched && poweredOn)
        {
            ASSERT_EQ (ProcessorChecks::firstNonFiniteSample (buffer), juce::String()) << settings;
        }

        const auto vu = processor.vuLevel.load();
        ASSERT_TRUE (vu >= 0.0f && vu <= 1.0f) << settings << ": VU " << vu;

        if (untouched)
        {
            EXPECT_EQ (vu, vuBefore) << settings;

            for (int channel = 0; channel < numChannels; ++channel)
                ASSERT_EQ (std::memcmp (input.getReadPointer (channel), buffer.getReadPointer (channel),
                                        sizeof (float) * (size_t) numSamples), 0) << settings;
        }

        if (prepared && on (processor, "powerPower"))
        {
            latency = expectedLatency (processor, rules);
            ++processedBlocks;
        }

        // Unprepared and power-off blocks leave the last report standing.
        ASSERT_EQ (processor.getLatencySamples(), latency) << settings << "; " << rules.describe();
    }

    std::cout << processedBlocks << " blocks went through the chain" << std::endl;
    EXPECT_GT (processedBlocks, numBlocks / 3);
}
} // namespace
