// What silence costs after loud programme, against the programme itself, for
// each oversampling setting. The filters and the convolution ring down into
// the denormal range once the input stops; flushed to zero, silence costs no
// more than music. Figures: "per_sample", the time per host sample (both channels).

#include "ProcessorChecks.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Rig
{
    explicit Rig (int oversamplingIndex)
    {
        auto* os = processor.getValueTreeState().getParameter ("os");
        os->setValueNotifyingHost (os->convertTo0to1 ((float) oversamplingIndex));
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        ProcessorChecks::fillProgramme (programme, sampleRate, 0, 1.0f);
    }

    void play (int numBlocks, bool silent)
    {
        for (int b = 0; b < numBlocks; ++b)
        {
            const auto offset = (b * blockSize) % (programme.getNumSamples() - blockSize);

            for (int channel = 0; channel < 2; ++channel)
                if (silent)
                    block.clear (channel, 0, blockSize);
                else
                    block.copyFrom (channel, 0, programme, channel, offset, blockSize);

            processor.processBlock (block, midi);
        }
    }

    VevozirivAudioProcessor processor;
    juce::AudioBuffer<float> programme { 2, (int) sampleRate };
    juce::AudioBuffer<float> block { 2, blockSize };
    juce::MidiBuffer midi;
};

juce::ScopedJuceInitialiser_GUI& juceRuntime()
{
    static juce::ScopedJuceInitialiser_GUI runtime;
    return runtime;
}

constexpr int blocksPerSecond = (int) sampleRate / blockSize;

void setCounters (benchmark::State& state, int blocksTimedPerIteration)
{
    const auto samples = (double) state.iterations() * blocksTimedPerIteration * blockSize;
    state.counters["per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Programme (benchmark::State& state)
{
    juceRuntime();
    Rig rig ((int) state.range (0));
    rig.play (blocksPerSecond, false);

    for (auto _ : state)
        rig.play (blocksPerSecond, false);

    setCounters (state, blocksPerSecond);
}

void SilenceAfterProgramme (benchmark::State& state)
{
    juceRuntime();
    Rig rig ((int) state.range (0));

    // Each round: a second of loud programme (not timed), then the two
    // seconds of silence in which everything rings down.
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.play (blocksPerSecond, false);
        state.ResumeTiming();
        rig.play (2 * blocksPerSecond, true);
    }

    setCounters (state, 2 * blocksPerSecond);
}
} // namespace

BENCHMARK (Programme)->DenseRange (0, 3)->ArgName ("os")->Unit (benchmark::kMillisecond);
BENCHMARK (SilenceAfterProgramme)->DenseRange (0, 3)->ArgName ("os")->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
