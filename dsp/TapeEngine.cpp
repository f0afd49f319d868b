#include "TapeEngine.h"

#include "BinaryData.h"

#include <fftw3.h>

namespace
{
using Convolution = juce::dsp::Convolution;

struct PairSettings
{
    const char* impulseResponse;
    int impulseResponseSize;
    Convolution::Trim trim;
    Convolution::Normalise normalise;
    float inputGain, outputGain;
    float drive, width, sat;
};

PairSettings settingsForPair (int type, int variant)
{
    if (variant == 0)
    {
        switch (type)
        {
            case 0: return { BinaryData::KESTRANE_A_wav, BinaryData::KESTRANE_A_wavSize,
                             Convolution::Trim::no, Convolution::Normalise::no, 3.6f, 3.0f, 0.1f, 0.1f, 0.0f };
            case 1: return { BinaryData::KESTRANE_B_wav, BinaryData::KESTRANE_B_wavSize,
                             Convolution::Trim::yes, Convolution::Normalise::yes, 4.5f, 9.0f, 0.1f, 0.1f, 0.0f };
            case 2: return { BinaryData::KESTRANE_C_wav, BinaryData::KESTRANE_C_wavSize,
                             Convolution::Trim::yes, Convolution::Normalise::yes, 4.0f, 10.5f, 0.1f, 0.1f, 0.0f };
            default: break;
        }
    }

    return { nullptr, 0, Convolution::Trim::no, Convolution::Normalise::no, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f };
}

/** FFTW's planner keeps global state, and every unit's convolution plans its
    transforms on its own loader thread (or in prepare). JUCE creates and
    destroys its plans under one lock already; this makes the planner safe in
    itself too. It runs once, before the process's first unit can plan. */
void makeFftPlannerThreadSafe()
{
    static const auto madeSafe = []
    {
        fftwf_make_planner_thread_safe();
        return true;
    }();

    juce::ignoreUnused (madeSafe);
}

//==============================================================================
template <std::size_t N>
using Lanes = HysteresisProcessor::Lanes<N>;

template <std::size_t N>
using Values = HysteresisProcessor::Values<N>;

// The solvers as types, so that a block loop chosen for one of them gets it
// inlined instead of calling through the stored pointer for every sample.
struct SolveRK2
{
    template <std::size_t N>
    Values<N> operator() (const Lanes<N>& p, const Values<N>& H, const Values<N>& Hd) const noexcept
    {
        return HysteresisProcessor::solveRK2<N> (p, H, Hd);
    }
};

struct SolveRK4
{
    template <std::size_t N>
    Values<N> operator() (const Lanes<N>& p, const Values<N>& H, const Values<N>& Hd) const noexcept
    {
        return HysteresisProcessor::solveRK4<N> (p, H, Hd);
    }
};

struct SolveNR
{
    template <std::size_t N>
    Values<N> operator() (const Lanes<N>& p, const Values<N>& H, const Values<N>& Hd) const noexcept
    {
        Values<N> lastUpdate;
        auto M = HysteresisProcessor::solveNR<N> (p, H, Hd, lastUpdate);

        // At a low rate one sample can carry the field across much of its
        // range: one trapezoid then follows the curve poorly, or the fixed
        // iterations stop far from its solution. Only such a lane is solved
        // again, in shorter steps; any other keeps its result as it is.
        for (std::size_t l = 0; l < N; ++l)
            if (! (p[l]->isShortStep (H[l]) && p[l]->isSettled (M[l], lastUpdate[l])))
                M[l] = p[l]->solveNRInSubSteps (H[l]);

        return M;
    }
};

struct SolveStored
{
    Values<1> operator() (const Lanes<1>& p, const Values<1>& H, const Values<1>& Hd) const noexcept
    {
        auto& processor = *p[0];
        return { (processor.*(processor.solver)) (H[0], Hd[0]) };
    }
};

/** Calls fn with the solver type that the processor has stored, or with the
    call through the pointer when it holds none of the three. */
template <typename Fn>
void withStoredSolver (const HysteresisProcessor& processor, Fn&& fn)
{
    const HysteresisProcessor::Solver rk2 = &HysteresisProcessor::solveRK2;
    const HysteresisProcessor::Solver rk4 = &HysteresisProcessor::solveRK4;
    const HysteresisProcessor::Solver nr = &HysteresisProcessor::solveNR;

    if (processor.solver == nr)
        fn (SolveNR {});
    else if (processor.solver == rk4)
        fn (SolveRK4 {});
    else if (processor.solver == rk2)
        fn (SolveRK2 {});
    else
        fn (SolveStored {});
}

/** The owner's step for one sample on each lane. derivativeGain is 1.8/T,
    which stays fixed for a block. */
template <std::size_t N, typename Solve>
inline Values<N> stepHysteresis (const Lanes<N>& p, const Values<N>& derivativeGain,
                                 const Values<N>& H, Solve solve) noexcept
{
    Values<N> Hd;

    // Alpha transform (alpha = 0.8) of the field's derivative.
    for (std::size_t l = 0; l < N; ++l)
        Hd[l] = derivativeGain[l] * (H[l] - p[l]->prevH) - 0.8 * p[l]->prevHd;

    auto M = solve (p, H, Hd);

    for (std::size_t l = 0; l < N; ++l)
    {
        // Only the upper side is limited. Zeroing the stored M as well keeps
        // one bad sample from poisoning the ones after it.
        if (std::isnan (M[l]) || M[l] > p[l]->upperLimit)
            M[l] = 0.0;

        p[l]->prevM = M[l];
        p[l]->prevH = H[l];
        p[l]->prevHd = Hd[l];
    }

    return M;
}

template <std::size_t N>
Values<N> derivativeGainsOf (const Lanes<N>& p) noexcept
{
    Values<N> gains;

    for (std::size_t l = 0; l < N; ++l)
        gains[l] = 1.8 / p[l]->T;

    return gains;
}

template <std::size_t N, typename Solve>
void runHysteresis (const Lanes<N>& p, const std::array<float*, N>& channels,
                    std::size_t numSamples, Solve solve) noexcept
{
    const auto derivativeGain = derivativeGainsOf<N> (p);

    for (std::size_t i = 0; i < numSamples; ++i)
    {
        Values<N> H;

        for (std::size_t l = 0; l < N; ++l)
            H[l] = static_cast<double> (channels[l][i]);

        const auto M = stepHysteresis<N> (p, derivativeGain, H, solve);

        for (std::size_t l = 0; l < N; ++l)
            channels[l][i] = static_cast<float> (M[l]);
    }
}
} // namespace

//==============================================================================
TapeEngine::TapeEngine (int type, int variant)
{
    makeFftPlannerThreadSafe();

    const auto settings = settingsForPair (type, variant);

    if (settings.impulseResponse != nullptr)
    {
        // Only queued here: JUCE loads it on the convolution's own thread, or
        // at the latest in its prepare. The convolution always runs at the
        // voicing rate, so the response is the one it was made for.
        convolution.loadImpulseResponse (settings.impulseResponse,
                                         static_cast<size_t> (settings.impulseResponseSize),
                                         Convolution::Stereo::no, settings.trim, 0, settings.normalise);
    }

    inputGain = settings.inputGain;
    outputGain = settings.outputGain;

    for (size_t i = 0; i < oversamplers.size(); ++i)
    {
        oversamplers[i] = std::make_unique<juce::dsp::Oversampling<float>> (
            2, i, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
        oversamplers[i]->setUsingIntegerLatency (true);
    }

    for (auto& processor : hysteresis)
    {
        processor.setHysteresisParameters (settings.drive, settings.width, settings.sat);
        processor.setHysteresisSolver (2);
    }
}

void TapeEngine::setOversamplingIndex (int index) noexcept
{
    oversamplingIndex = index;

    if (! oversamplingFade.isFading())
    {
        if (index == appliedIndex)
            return;

        // A unit at rest has nothing to fade from.
        if (running)
            startOversamplingFade (index);
        else
            switchOversampler (index);

        return;
    }

    const auto fadingAway = oversamplingFade.isTargetIn() ? outgoingIndex : appliedIndex;

    if (index == fadingAway)
        oversamplingFade.setTarget (! oversamplingFade.isTargetIn());
}

void TapeEngine::switchOversampler (int index) noexcept
{
    oversamplingFactor = 1 << index;
    appliedIndex = index;
    setHysteresisSampleRate (static_cast<double> (static_cast<float> (oversamplingFactor) * sampleRate));
}

void TapeEngine::startOversamplingFade (int index) noexcept
{
    // The outgoing side goes on as it was; the incoming one starts from rest
    // at its own rate, hidden by the fade while it settles.
    outgoingIndex = appliedIndex;
    outgoingHysteresis = hysteresis;

    switchOversampler (index);
    oversamplers[(size_t) index]->reset();

    for (auto& processor : hysteresis)
        processor.reset();

    oversamplingFade.jumpTo (false);
    oversamplingFade.setTarget (true);
}

void TapeEngine::settleOversamplingFade() noexcept
{
    // Turned back all the way: the outgoing side is the unit's state again.
    if (oversamplingFade.isFullyOut())
    {
        hysteresis = outgoingHysteresis;
        oversamplingFactor = 1 << outgoingIndex;
        appliedIndex = outgoingIndex;
    }

    oversamplingFade.jumpTo (true);
}

void TapeEngine::setSolverMode (int mode) noexcept
{
    for (auto& processor : hysteresis)
        processor.setHysteresisSolver (mode);
}

int TapeEngine::getLatencySamples() const noexcept
{
    return getLatencySamplesAt (oversamplingIndex);
}

int TapeEngine::getLatencySamplesAt (int index) const noexcept
{
    // Everything but the two gains runs at the voicing's own rate, the fixed
    // 5 samples too.
    const auto voicingLatency = convolution.getLatency()
                              + static_cast<int> (oversamplers[(size_t) index]->getLatencyInSamples()) + 5;

    if (! rateConverter.isActive())
        return voicingLatency;

    return juce::roundToInt (rateConverter.getDelayInHostSamples()
                             + voicingLatency * rateConverter.getHostSamplesPerVoicingSample());
}

void TapeEngine::prepare (double newSampleRate, int maximumBlockSize)
{
    rateConverter.prepare (newSampleRate, voicingRate, maximumBlockSize);
    const auto tapeRate = rateConverter.isActive() ? voicingRate : newSampleRate;
    const auto tapeBlockSize = rateConverter.getMaximumVoicingBlock();

    sampleRate = static_cast<float> (tapeRate);
    oversamplingFactor = 1 << oversamplingIndex;

    for (auto& oversampler : oversamplers)
        oversampler->initProcessing (static_cast<size_t> (tapeBlockSize));

    voicingBuffer.setSize (2, rateConverter.isActive() ? tapeBlockSize : 0);
    voicingBuffer.clear();
    spareChannel.setSize (1, tapeBlockSize);
    spareChannel.clear();
    outgoingBuffer.setSize (2, tapeBlockSize);
    oversamplingFade.prepare (tapeRate, oversamplingFadeSeconds);
    oversamplingFade.jumpTo (true);

    appliedIndex = oversamplingIndex;
    setHysteresisSampleRate (static_cast<double> (oversamplingFactor) * tapeRate);

    const juce::dsp::ProcessSpec spec { tapeRate, static_cast<juce::uint32> (tapeBlockSize), 2 };

    convolution.prepare (spec);

    lowShelf.prepare (spec,
                      *juce::dsp::IIR::Coefficients<float>::makeLowShelf (voicingRate, shelfFrequency,
                                                                          0.70710677f, shelfGain),
                      voicingRate);
}

void TapeEngine::process (juce::AudioBuffer<float>& buffer) noexcept
{
    // The unit has two hysteresis processors and is prepared for two
    // channels; any further channels are left as they are.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), 2);
    const auto numSamples = buffer.getNumSamples();

    if (numChannels == 0 || numSamples == 0)
        return;

    for (int channel = 0; channel < numChannels; ++channel)
        buffer.applyGain (channel, 0, numSamples, inputGain);

    running = true;

    if (rateConverter.isActive())
    {
        const auto tapeSamples = rateConverter.toVoicingRate (buffer.getArrayOfReadPointers(), numChannels, numSamples,
                                                              voicingBuffer.getArrayOfWritePointers());
        runTape (voicingBuffer, numChannels, tapeSamples);
        rateConverter.fromVoicingRate (voicingBuffer.getArrayOfReadPointers(), numChannels, tapeSamples,
                                       buffer.getArrayOfWritePointers(), numSamples);
    }
    else
    {
        runTape (buffer, numChannels, numSamples);
    }

    for (int channel = 0; channel < numChannels; ++channel)
        buffer.applyGain (channel, 0, numSamples, outputGain);
}

void TapeEngine::runTape (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    // A short host block can bring no sample at the voicing rate.
    if (numSamples == 0)
        return;

    const auto fading = oversamplingFade.isFading();

    if (fading)
        runOutgoingOversampler (buffer, numChannels, numSamples);

    runOversampled (buffer, spareChannel.getWritePointer (0), numChannels, numSamples,
                    *oversamplers[(size_t) appliedIndex]);

    if (fading)
    {
        oversamplingFade.mix (buffer, outgoingBuffer, numChannels, numSamples);

        if (! oversamplingFade.isFading())
            settleOversamplingFade();
    }

    juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(),
                                        static_cast<size_t> (numChannels),
                                        static_cast<size_t> (numSamples));
    const juce::dsp::ProcessContextReplacing<float> context (block);
    lowShelf.process (context);
    convolution.process (context);
}

void TapeEngine::runOversampled (juce::AudioBuffer<float>& buffer, float* spare, int numChannels, int numSamples,
                                 juce::dsp::Oversampling<float>& oversampler) noexcept
{
    // The oversamplers' latency-compensating delay expects as many channels
    // as they were built for, so a mono block travels beside a spare channel
    // that nothing else reads.
    float* oversampledChannels[] = { buffer.getWritePointer (0),
                                     numChannels == 2 ? buffer.getWritePointer (1) : spare };
    juce::dsp::AudioBlock<float> oversamplerBlock (oversampledChannels, 2, static_cast<size_t> (numSamples));

    auto upsampled = oversampler.processSamplesUp (oversamplerBlock);

    processHysteresis (upsampled, static_cast<size_t> (numChannels));

    if (! hysteresisIsSound (upsampled, static_cast<size_t> (numChannels)))
        restartHysteresis (upsampled, oversampler);

    oversampler.processSamplesDown (oversamplerBlock);
}

void TapeEngine::runOutgoingOversampler (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
        outgoingBuffer.copyFrom (channel, 0, buffer, channel, 0, numSamples);

    // The hysteresis code works on the unit's own state; the outgoing side
    // lends it its copy for the length of the block.
    std::swap (hysteresis, outgoingHysteresis);
    runOversampled (outgoingBuffer, outgoingBuffer.getWritePointer (1), numChannels, numSamples,
                    *oversamplers[(size_t) outgoingIndex]);
    std::swap (hysteresis, outgoingHysteresis);
}

void TapeEngine::reset() noexcept
{
    // Whatever fade was under way, the unit restarts on the index asked for.
    oversamplingFade.jumpTo (true);

    if (appliedIndex != oversamplingIndex)
        switchOversampler (oversamplingIndex);

    running = false;

    for (auto& oversampler : oversamplers)
        oversampler->reset();

    convolution.reset();
    rateConverter.reset();

    for (auto& processor : hysteresis)
        processor.reset();

    lowShelf.reset();
}

double TapeEngine::processHysteresisSample (HysteresisProcessor& processor, double H) noexcept
{
    const Lanes<1> lane { &processor };
    auto M = 0.0;

    // The solver as the block loop picks it, so that a sample here is
    // stepped exactly as in a block.
    withStoredSolver (processor, [&] (auto solve)
    {
        M = stepHysteresis<1> (lane, derivativeGainsOf<1> (lane), { H }, solve)[0];
    });

    return M;
}

bool TapeEngine::hysteresisIsSound (const juce::dsp::AudioBlock<float>& block, size_t numChannels) const noexcept
{
    // A field far beyond any the model was made for throws the solver off:
    // its result runs away below the lower side, which the per-sample step
    // lets through, or a field that is not a number stops the carried state
    // being one. Either stays so for good. A result just past the lower side
    // may pass; one several times the upper limit is such a runaway. No early
    // exit: the loop vectorises.
    auto sound = true;

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        const auto& processor = hysteresis[channel];
        sound = sound && std::isfinite (processor.prevH) && std::isfinite (processor.prevHd);

        const auto limit = static_cast<float> (runawayFactor * processor.upperLimit);
        const auto* samples = block.getChannelPointer (channel);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            sound &= std::abs (samples[i]) <= limit;
    }

    return sound;
}

void TapeEngine::restartHysteresis (juce::dsp::AudioBlock<float>& block,
                                    juce::dsp::Oversampling<float>& oversampler) noexcept
{
    // The block becomes silence, and the hysteresis and the oversampler
    // (whose state a bad field may have reached) start again from rest.
    for (auto& processor : hysteresis)
        processor.reset();

    oversampler.reset();
    block.clear();
}

void TapeEngine::setHysteresisSampleRate (double oversampledRate) noexcept
{
    for (auto& processor : hysteresis)
        processor.setSampleRate (oversampledRate);
}

void TapeEngine::processHysteresis (juce::dsp::AudioBlock<float>& block, size_t numChannels) noexcept
{
    const auto numSamples = block.getNumSamples();
    auto& first = hysteresis[0];
    auto& second = hysteresis[1];

    // Both channels in lockstep when they share a solver, which they always
    // do unless someone changed one processor's fields by hand.
    if (numChannels == 2 && first.solver == second.solver && first.numIterations == second.numIterations)
    {
        auto ranInLockstep = false;

        withStoredSolver (first, [&] (auto solve)
        {
            if constexpr (! std::is_same_v<decltype (solve), SolveStored>)
            {
                runHysteresis<2> ({ &first, &second },
                                  { block.getChannelPointer (0), block.getChannelPointer (1) },
                                  numSamples, solve);
                ranInLockstep = true;
            }
        });

        if (ranInLockstep)
            return;
    }

    for (size_t c = 0; c < numChannels; ++c)
        withStoredSolver (hysteresis[c], [&] (auto solve)
        {
            runHysteresis<1> ({ &hysteresis[c] }, { block.getChannelPointer (c) }, numSamples, solve);
        });
}
