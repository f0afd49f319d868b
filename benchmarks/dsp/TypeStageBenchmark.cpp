/*
 * Times one stereo block at a time through EngineBank for oversampling indices 0 to 3, giving
 * nanoseconds per host-rate sample and a multiple of real time.
 */
#include "EngineBank.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int blockSize = 512;

// The type stage as the processor runs it: one stereo block per call, the
// plug-in's Newton-Raphson solver, one oversampling index per run.
void typeStageBlock (benchmark::State& state)
{
    const auto index = static_cast<int> (state.range (0));

    // Declared before the bank, so it is destroyed after it.
    juce::ScopedJuceInitialiser_GUI juce;
    EngineBank bank;
    bank.setOversamplingIndex (index);
    bank.setSolverMode (2);
    bank.prepare (hostRate, blockSize);

    juce::AudioBuffer<float> programme (2, blockSize), buffer (2, blockSize);

    // The channel number shifts the phase by one radian, so left and right differ.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            programme.setSample (c, i, 0.3f * std::sin (0.02f * (float) i + (float) c));

    const auto start = std::chrono::steady_clock::now();

    for (auto _ : state)
    {
        // Restores the input, since the bank is handed this same buffer each pass; the copy is
        // timed too.
        buffer.makeCopyOf (programme, true);
        bank.process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Counts stereo frames: 1000 iterations make 512000, or 10.67 s of audio, so 0.5 s elapsed
    // gives a factor of 21.3.
    const auto hostSamples = static_cast<double> (state.iterations()) * blockSize;

    state.counters["ns_per_host_sample"] = 1.0e9 * elapsed.count() / hostSamples;
    state.counters["realtime_factor"] = (hostSamples / hostRate) / elapsed.count();
}
} // namespace

BENCHMARK (typeStageBlock)->ArgName ("oversampling_index")->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
