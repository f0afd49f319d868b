#include "ScratchHome.h"
#include "VevozirivAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

// Real-time factor of processBlock: 48 kHz stereo in 512-sample blocks, for
// every oversampling choice and every type (A, B, C, and "Type O", which
// bypasses the type stage), linked and unlinked. "rtf" is seconds of audio per second of one core;
// "per_frame" is the time per stereo sample frame. The bypassed cases are the
// host's bypass, once its switching fade is over.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

void setParameter (VevozirivAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// The type switches by the benchmark's type argument, 0 to 3.
const char* const typeSwitches[] = { "typeAbutton", "typeBbutton", "typeCbutton", "typeObutton" };
const char* const typeNames[] = { "type A", "type B", "type C", "Type O" };

/** What one benchmark case runs: the settings, and which of the processor's
    two block calls the host makes. */
struct Case
{
    float os = 0.0f;
    size_t type = 0;
    bool linked = true;
    bool bypassed = false;
    float inputGainDb = 0.0f;
    float comp = 30.0f; // some gain reduction, as in use
};

void run (benchmark::State& state, const Case& settings)
{
    const auto [os, type, linked, bypassed, inputGainDb, comp] = settings;

    VevozirivAudioProcessor processor;
    setParameter (processor, "inputGainKnob", inputGainDb);
    setParameter (processor, "os", os);

    for (size_t i = 0; i < std::size (typeSwitches); ++i)
        setParameter (processor, typeSwitches[i], i == type ? 1.0f : 0.0f);

    setParameter (processor, "stereolockPower", linked ? 1.0f : 0.0f);
    setParameter (processor, "compKnob", comp);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    juce::Random random (7);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (c, i, 0.8f * std::sin (0.05f * static_cast<float> (i + 31 * c))
                                        + 0.1f * (random.nextFloat() - 0.5f));

    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // Fresh input each block (a copy of 1024 floats, a small part of the figure).
        buffer.makeCopyOf (source, true);
        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.counters["rtf"] = benchmark::Counter (blockSize / sampleRate, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["per_frame"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                     | benchmark::Counter::kInvert);
    const auto label = "os " + processor.oversamplingChoices[static_cast<int> (os)]
                     + ", " + typeNames[type] + (linked ? ", linked" : ", unlinked")
                     + (bypassed ? ", bypassed" : "")
                     + (inputGainDb != 0.0f ? ", input +" + juce::String (inputGainDb) + " dB, comp " + juce::String (comp)
                                            : juce::String());
    state.SetLabel (label.toStdString());
}

Case caseOf (const benchmark::State& state)
{
    return { static_cast<float> (state.range (0)), static_cast<size_t> (state.range (1)), state.range (2) != 0 };
}

void processBlock (benchmark::State& state) { run (state, caseOf (state)); }

void processBlockBypassed (benchmark::State& state)
{
    auto settings = caseOf (state);
    settings.bypassed = true;
    run (state, settings);
}

// Driven hard at the host rate, where the hysteresis resolves samples in
// shorter steps: compare with "os off, type B, linked" above. With the
// normal cases' gain reduction, and without it, where the type stage sees
// the full +24 dB and nearly every sample takes the shorter steps.
void processBlockDriven (benchmark::State& state)
{
    Case settings;
    settings.type = 1;
    settings.inputGainDb = 24.0f;
    settings.comp = static_cast<float> (state.range (0));
    run (state, settings);
}

// What prepareToPlay costs at 192 kHz for the default type, coming from 44.1 kHz
// (the impulse responses made again for the new rate) or from 192 kHz itself
// (a host preparing again at the same rate).
void prepareToPlayAt192k (benchmark::State& state)
{
    constexpr double rate = 192000.0;
    const auto previousRate = static_cast<double> (state.range (0));

    VevozirivAudioProcessor processor;

    for (auto _ : state)
    {
        state.PauseTiming();
        processor.setRateAndBufferSizeDetails (previousRate, blockSize);
        processor.prepareToPlay (previousRate, blockSize);
        state.ResumeTiming();

        processor.setRateAndBufferSizeDetails (rate, blockSize);
        processor.prepareToPlay (rate, blockSize);
    }

    state.SetLabel ("from " + std::to_string (static_cast<int> (previousRate)) + " Hz");
}
} // namespace

BENCHMARK (prepareToPlayAt192k)
    ->ArgNames ({ "from" })
    ->Args ({ 44100 })
    ->Args ({ 192000 })
    ->Unit (benchmark::kMillisecond);

BENCHMARK (processBlock)
    ->ArgNames ({ "os", "type", "linked" })
    ->ArgsProduct ({ { 0, 1, 2, 3 }, { 3, 0, 1, 2 }, { 1, 0 } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (processBlockBypassed)
    ->ArgNames ({ "os", "type", "linked" })
    ->ArgsProduct ({ { 0, 3 }, { 0 }, { 1 } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (processBlockDriven)->ArgName ("comp")->Arg (30)->Arg (0)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // Constructing the processor creates its preset folder: keep it out of
    // the real user's documents.
    const ScratchHome home ("osterlind-benchmark");

    if (! home.isReady())
        return 1;

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
