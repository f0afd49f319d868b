// Cost of the per-sample compressor as the processor drives it: linked stereo
// (processStereo once per frame) and unlinked stereo (processMono twice per
// frame), in a fixed and in a programme-dependent time-constant mode, at the
// rate of 8x oversampled 48 kHz.

#include "dsp/compressor/StereoCompressor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{
constexpr double oversampledRate = 8.0 * 48000.0;
constexpr int blockSize = 4096;

enum class Programme { music, silence };

/** A 1 kHz tone under noise whose level swells and drops, so the detector,
    the envelope and the programme-dependent release all keep moving. */
std::vector<float> makeProgramme (Programme programme, unsigned seed)
{
    std::vector<float> samples (blockSize, 0.0f);
    if (programme == Programme::silence)
        return samples;

    for (int i = 0; i < blockSize; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        const auto noise = static_cast<float> (seed >> 8) / 16777216.0f - 0.5f;
        const auto level = (i / 1024) % 2 == 0 ? 0.8f : 0.1f;
        samples[(size_t) i] = level * (0.7f * std::sin (6.2831853f * 1000.0f * (float) i / (float) oversampledRate) + 0.3f * noise);
    }
    return samples;
}

void prepare (StereoCompressor& compressor, int mode)
{
    compressor.prepare ((float) oversampledRate);
    compressor.setTimeConstant (mode);
    compressor.setThreshold (-24.0f);
    compressor.setKnee (30.0f);
    compressor.setInputGainDb (3.0f);
    compressor.setOutputGainDb (-1.0f);
}

/** Per-sample cost and the real-time factor: how many times faster than
    real time 8x oversampled 48 kHz stereo runs, given the calls per frame. */
void report (benchmark::State& state, double seconds, int callsPerFrame)
{
    const auto calls = (double) state.iterations() * blockSize;
    state.SetItemsProcessed ((int64_t) calls);
    state.counters["ns_per_sample"] = seconds * 1.0e9 / calls;
    state.counters["realtime_factor_8x48k_stereo"] = calls / (oversampledRate * callsPerFrame) / seconds;
}

double secondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

void processStereo (benchmark::State& state)
{
    const auto mode = (int) state.range (0);
    const auto programme = (Programme) state.range (1);
    const auto left = makeProgramme (programme, 1u), right = makeProgramme (programme, 2u);

    StereoCompressor compressor;
    prepare (compressor, mode);

    const auto start = std::chrono::steady_clock::now();

    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < blockSize; ++i)
        {
            auto l = left[(size_t) i], r = right[(size_t) i];
            compressor.processStereo (&l, &r, 0.0f);
            sum += l + r;
        }
        benchmark::DoNotOptimize (sum);
    }

    report (state, secondsSince (start), 1);
}

void processMonoUnlinked (benchmark::State& state)
{
    const auto mode = (int) state.range (0);
    const auto programme = (Programme) state.range (1);
    const auto left = makeProgramme (programme, 1u), right = makeProgramme (programme, 2u);

    StereoCompressor compressor;
    prepare (compressor, mode);

    const auto start = std::chrono::steady_clock::now();

    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < blockSize; i += 2)
        {
            auto l = left[(size_t) i], r = right[(size_t) i];
            compressor.processMono (&l, 0.0f);
            compressor.processMono (&r, 0.0f);
            sum += l + r;
        }
        benchmark::DoNotOptimize (sum);
    }

    report (state, secondsSince (start), 2);
}

// Arguments: time-constant mode (2 fixed, 5 programme-dependent), programme.
void arguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "mode", "silence" });
    for (const auto mode : { 2, 5 })
        b->Args ({ mode, (int) Programme::music });
    b->Args ({ 5, (int) Programme::silence });
}
} // namespace

BENCHMARK (processStereo)->Apply (arguments);
BENCHMARK (processMonoUnlinked)->Apply (arguments);

BENCHMARK_MAIN();
