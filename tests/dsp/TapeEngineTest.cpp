/*
 * Checks TapeEngine against expectations built separately: a chain put together from JUCE parts, a
 * HysteresisProcessor set by hand, or a second unit with a known history. The voicing table feeds
 * both the engine and the reference chain, so a changed gain or parameter in the engine has to be
 * matched there. Programmes are seeded, so two units given the same seeds get identical samples
 * and can be compared exactly. Processing works in place and carries state from block to block,
 * which is why the tests copy a block before processing it and feed compared units the same blocks
 * in the same order.
 */
#include "TapeEngine.h"
#include "TypeStageTestSupport.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Convolution = juce::dsp::Convolution;

// At this host rate the engine needs no rate conversion, so its hysteresis step and latency can be
// worked out from the host rate alone.
constexpr double hostRate = 44100.0;
constexpr int blockSize = 512;

/** How each (type, variant) pair is voiced. */
struct PairVoicing
{
    int type, variant;
    const char* impulseResponse;
    int impulseResponseSize;
    // Trim and normalisation belong to the response, not to the chain: the first response is
    // loaded as it is, the other two are trimmed and normalised, and their gains go with that
    // choice.
    Convolution::Trim trim;
    Convolution::Normalise normalise;
    // inputGain is applied ahead of the hysteresis and so changes the distortion; outputGain comes
    // after the convolution and only scales the result.
    float inputGain, outputGain;
    float drive, width, sat;
};

// The last two rows have no impulse response, unity gains and 0.5 for each hysteresis parameter.
// Row (0, 1) shares its type with the first row but none of its voicing, so an engine that looked
// at the type alone would fail.
const PairVoicing voicings[] = {
    { 0, 0, BinaryData::KESTRANE_A_wav, BinaryData::KESTRANE_A_wavSize, Convolution::Trim::no,  Convolution::Normalise::no,  3.6f, 3.0f,  0.1f, 0.1f, 0.0f },
    { 1, 0, BinaryData::KESTRANE_B_wav, BinaryData::KESTRANE_B_wavSize, Convolution::Trim::yes, Convolution::Normalise::yes, 4.5f, 9.0f,  0.1f, 0.1f, 0.0f },
    { 2, 0, BinaryData::KESTRANE_C_wav, BinaryData::KESTRANE_C_wavSize, Convolution::Trim::yes, Convolution::Normalise::yes, 4.0f, 10.5f, 0.1f, 0.1f, 0.0f },
    { 3, 0, nullptr, 0, Convolution::Trim::no, Convolution::Normalise::no, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f },
    { 0, 1, nullptr, 0, Convolution::Trim::no, Convolution::Normalise::no, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f },
};

/** The unit's chain at the host rate, built from JUCE's own parts and the
    owner step, keeping the signal both before and after the convolution. */
class HostRateReference
{
public:
    explicit HostRateReference (const PairVoicing& v) : voicing (v)
    {
        hysteresis.setHysteresisParameters (v.drive, v.width, v.sat);
        hysteresis.setHysteresisSolver (2);
        hysteresis.setSampleRate (hostRate);

        // One channel, because juce::dsp::IIR::Filter handles a single channel; the reference
        // therefore takes mono buffers only.
        const juce::dsp::ProcessSpec spec { hostRate, (juce::uint32) blockSize, 1 };
        shelf.coefficients = juce::dsp::IIR::Coefficients<float>::makeLowShelf (hostRate, 25.0f, 0.70710677f, 0.063095726f);
        shelf.prepare (spec);

        // Loaded before prepare, so that the response is in place for the first block. Loaded
        // afterwards, it would arrive from a background thread at an unpredictable block. The size
        // of 0 keeps the whole response.
        if (v.impulseResponse != nullptr)
            convolution.loadImpulseResponse (v.impulseResponse, (size_t) v.impulseResponseSize,
                                             Convolution::Stereo::no, v.trim, 0, v.normalise);

        convolution.prepare ({ hostRate, (juce::uint32) blockSize, 2 });
    }

    /** Processes channel 0 of buffer in place; unconvolved receives the same
        signal without the convolution. */
    void process (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& unconvolved)
    {
        // The order matters: hysteresis is nonlinear, so the input gain cannot be moved behind it.
        const auto n = buffer.getNumSamples();
        auto* x = buffer.getWritePointer (0);

        // Uses the engine's own static step, so its treatment of unusable solver results is part
        // of the reference too. This test therefore cannot find a mistake inside that step; it
        // checks the chain around it.
        for (int i = 0; i < n; ++i)
            x[i] = (float) TapeEngine::processHysteresisSample (hysteresis, (double) (x[i] * voicing.inputGain));

        juce::dsp::AudioBlock<float> block (buffer);
        shelf.process (juce::dsp::ProcessContextReplacing<float> (block));

        // Has to be taken between shelf and convolution. The copy gets the same output gain as the
        // convolved signal, so the two differ by the convolution alone.
        unconvolved.makeCopyOf (buffer);
        unconvolved.applyGain (voicing.outputGain);

        convolution.process (juce::dsp::ProcessContextReplacing<float> (block));
        buffer.applyGain (voicing.outputGain);
    }

private:
    // A copy of the table row, so the reference does not depend on the lifetime of its argument.
    PairVoicing voicing;
    HysteresisProcessor hysteresis;
    juce::dsp::IIR::Filter<float> shelf;
    // A head of 128 samples with longer partitions behind it; this form of JUCE's convolution adds
    // no latency, so the reference needs no delay to line up with the unit.
    Convolution convolution { Convolution::NonUniform { 128 } };
};

class TapeEngineVoicingTest : public ::testing::TestWithParam<PairVoicing> {};

// At index 0 the unit equals its chain built by hand; for A, B and C the
// impulse response (with its own trim and normalisation) visibly reshapes
// the output, so it was loaded by prepare and is not a pass-through.
TEST_P (TapeEngineVoicingTest, MatchesTheHostRateChainAndConvolvesItsResponse)
{
    const auto& voicing = GetParam();
    TapeEngine unit (voicing.type, voicing.variant);
    // No oversampling index is set, so this also relies on a new unit starting at index 0.
    unit.prepare (hostRate, blockSize);

    HostRateReference reference (voicing);
    auto largestConvolutionChange = 0.0f, largestError = 0.0f, peak = 0.0f;

    // Eight blocks make 4096 samples, so filter, hysteresis and convolution state must carry over
    // correctly from one block to the next.
    for (int b = 0; b < 8; ++b)
    {
        auto actual = makeProgramme (1, blockSize, b, 0.05f);
        auto expected = actual;
        juce::AudioBuffer<float> unconvolved;

        unit.process (actual);
        reference.process (expected, unconvolved);

        peak = juce::jmax (peak, peakOf (expected, 0));
        largestError = juce::jmax (largestError, maxAbsDifference (actual, 0, expected, 0));
        largestConvolutionChange = juce::jmax (largestConvolutionChange, maxAbsDifference (actual, 0, unconvolved, 0));
    }

    // With a silent reference the error bound below would be zero and two silent outputs would
    // pass.
    ASSERT_GT (peak, 0.0f);
    // Relative to the peak, since the output gains run from 1 to 10.5: a peak of 0.5 allows an
    // error of 5e-7.
    EXPECT_LE (largestError, 1.0e-6f * peak);

    if (voicing.impulseResponse != nullptr)
    {
        // The unit's output must differ somewhere from the unconvolved chain by more than a tenth
        // of the peak, far beyond the rounding allowed above.
        EXPECT_GT (largestConvolutionChange, 0.1f * peak);
    }
}

TEST_P (TapeEngineVoicingTest, SetsItsHysteresisParametersAndNewtonRaphsonSolver)
{
    const auto& voicing = GetParam();
    // Never prepared, so the constructor alone has to set the parameters and the solver.
    const TapeEngine unit (voicing.type, voicing.variant);

    HysteresisProcessor expected;
    expected.setHysteresisParameters (voicing.drive, voicing.width, voicing.sat);
    expected.setHysteresisSolver (2);

    for (int c = 0; c < 2; ++c)
    {
        const auto& actual = unit.getHysteresisProcessor (c);
        EXPECT_EQ (actual.Ms, expected.Ms);
        EXPECT_EQ (actual.a, expected.a);
        EXPECT_EQ (actual.c, expected.c);
        EXPECT_EQ (actual.cAlphaSquaredMsOverASquared, expected.cAlphaSquaredMsOverASquared);
        EXPECT_TRUE (actual.solver == expected.solver);
        EXPECT_EQ (actual.numIterations, 4);
    }
}

INSTANTIATE_TEST_SUITE_P (Pairs, TapeEngineVoicingTest, ::testing::ValuesIn (voicings),
                          [] (const auto& info) { return "Type" + std::to_string (info.param.type)
                                                         + "Variant" + std::to_string (info.param.variant); });

//==============================================================================
struct LimitCase
{
    // Stored as the previous M before a single sample is processed; expectedM is what the
    // processor must hold afterwards.
    double solverResult;
    double expectedM;
};

class TapeEngineLimitTest : public ::testing::TestWithParam<LimitCase> {};

// With no iterations the Newton-Raphson solver hands back the stored M, which
// lets a test choose the solver's result.
TEST_P (TapeEngineLimitTest, ReplacesNaNAndResultsAboveTheUpperLimitByZero)
{
    // This voicing has unity gains and no impulse response, so the output sample is the limited
    // result after the shelf only.
    TapeEngine unit (3, 0);
    unit.prepare (hostRate, blockSize);

    auto& processor = unit.getHysteresisProcessor (0);
    // Both fields are set after prepare, so that nothing it does to the hysteresis can undo them.
    processor.numIterations = 0;
    processor.prevM = GetParam().solverResult;

    juce::AudioBuffer<float> buffer (1, 1);
    buffer.clear();
    unit.process (buffer);

    // A NaN left in place fails here, because NaN compares equal to nothing. The stored state has
    // to be replaced as well as the output, or the next sample would start from the bad value.
    EXPECT_EQ (processor.prevM, GetParam().expectedM);

    if (GetParam().expectedM == 0.0)
    {
        EXPECT_EQ (buffer.getSample (0, 0), 0.0f);
    }
    else
    {
        EXPECT_NE (buffer.getSample (0, 0), 0.0f);
    }
}

// The limits are not symmetrical: 20 passes and 25 becomes zero, while -25 is kept and only a
// value as low as -200 is cleared. Tests are named by row, since NaN, infinity and minus signs
// make no valid test name.
INSTANTIATE_TEST_SUITE_P (Results, TapeEngineLimitTest,
                          ::testing::Values (LimitCase { std::numeric_limits<double>::quiet_NaN(), 0.0 },
                                             LimitCase { std::numeric_limits<double>::infinity(), 0.0 },
                                             LimitCase { 25.0, 0.0 },
                                             LimitCase { 20.0, 20.0 },
                                             LimitCase { -25.0, -25.0 },
                                             // Far below the lower side the solver has run away:
                                             // the block is silenced and the hysteresis starts again.
                                             LimitCase { -200.0, 0.0 }),
                          [] (const auto& info) { return "Row" + std::to_string (info.index); });

//==============================================================================
class TapeEngineOversamplingTest : public ::testing::TestWithParam<int> {};

TEST_P (TapeEngineOversamplingTest, RunsTheHysteresisAtTheOversampledRate)
{
    const auto index = GetParam();
    TapeEngine unit (0, 0);
    unit.prepare (hostRate, blockSize);
    unit.setOversamplingIndex (index);

    // The factor is two to the power of the index: index 2 gives 4 * 44100 = 176400 steps a
    // second.
    const auto expectedT = 1.0 / ((double) (1 << index) * hostRate);

    for (int c = 0; c < 2; ++c)
    {
        EXPECT_DOUBLE_EQ (unit.getHysteresisProcessor (c).T, expectedT);
        EXPECT_DOUBLE_EQ (unit.getHysteresisProcessor (c).halfStep, expectedT / 1.9);
    }

    // At any other host rate the model still runs at the voicing rate times
    // the factor, between the conversions there and back.
    unit.prepare (96000.0, blockSize);
    // The index is not set again, so it must also survive a second prepare.
    EXPECT_DOUBLE_EQ (unit.getHysteresisProcessor (0).T, 1.0 / ((double) (1 << index) * TapeEngine::voicingRate));
}

TEST_P (TapeEngineOversamplingTest, ReportsConvolutionPlusIntegerOversamplerLatencyPlusFive)
{
    const auto index = GetParam();
    TapeEngine unit (1, 0);
    unit.prepare (hostRate, blockSize);
    unit.setOversamplingIndex (index);

    // Two channels, half-band IIR filters, maximum quality and integer latency. These must agree
    // with the engine's own oversampler, or the latencies compared below have nothing to do with
    // each other.
    juce::dsp::Oversampling<float> reference (2, (size_t) index, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    reference.initProcessing (blockSize);
    const auto oversamplerLatency = reference.getLatencyInSamples();

    // Integer latency: the oversampler's own figure is whole, so truncating
    // it loses nothing. The non-uniform convolution adds none.
    ASSERT_EQ (oversamplerLatency, std::floor (oversamplerLatency));
    // The five samples are a fixed addition at every index; at index 0 the oversampler adds
    // nothing and they are the whole figure.
    EXPECT_EQ (unit.getLatencySamples(), (int) oversamplerLatency + 5);
}

// The end of the range is exclusive: indices 0 to 4, factors 1 to 16.
INSTANTIATE_TEST_SUITE_P (Indices, TapeEngineOversamplingTest, ::testing::Range (0, 5));

TEST (TapeEngineTest, RetunesTheHysteresisOnlyWhenTheIndexChanges)
{
    TapeEngine unit (0, 0);
    unit.prepare (hostRate, blockSize);
    unit.setOversamplingIndex (2);
    // Read with no block processed in between, so the retune must happen inside the setter.
    EXPECT_DOUBLE_EQ (unit.getHysteresisProcessor (0).T, 1.0 / (4.0 * hostRate));

    // A marker that a second retune would overwrite.
    unit.getHysteresisProcessor (0).T = 0.125;
    unit.setOversamplingIndex (2);
    EXPECT_EQ (unit.getHysteresisProcessor (0).T, 0.125);

    // A real change must still retune, and replaces the marker.
    unit.setOversamplingIndex (3);
    EXPECT_DOUBLE_EQ (unit.getHysteresisProcessor (0).T, 1.0 / (8.0 * hostRate));
}

TEST (TapeEngineTest, EmptyBlockLeavesTheHysteresisStateAsItWas)
{
    TapeEngine unit (0, 0);
    unit.prepare (hostRate, blockSize);
    auto programme = makeProgramme (2, 64, 3);
    unit.process (programme);

    // A copy, not a reference: a reference would see the later state and compare it with itself.
    const auto before = unit.getHysteresisProcessor (1);
    // Had the state stayed at zero, an empty block that cleared it would go unnoticed.
    ASSERT_NE (before.prevM, 0.0);

    juce::AudioBuffer<float> empty (2, 0);
    unit.process (empty);

    const auto& after = unit.getHysteresisProcessor (1);
    EXPECT_EQ (after.prevM, before.prevM);
    EXPECT_EQ (after.prevH, before.prevH);
    EXPECT_EQ (after.prevHd, before.prevHd);
}

// Also shows that the two channels stepped in lockstep give exactly what one
// channel on its own gives.
TEST (TapeEngineTest, MonoBufferRunsOnlyChannelZeroAndMatchesAStereoChannel)
{
    // Once without and once with oversampling, as both paths have to handle a mono buffer.
    for (const auto index : { 0, 2 })
    {
        TapeEngine stereoUnit (2, 0), monoUnit (2, 0);

        for (auto* unit : { &stereoUnit, &monoUnit })
        {
            unit->setOversamplingIndex (index);
            unit->prepare (hostRate, blockSize);
        }

        for (int b = 0; b < 3; ++b)
        {
            auto mono = makeProgramme (1, blockSize, b);
            juce::AudioBuffer<float> stereo (2, blockSize);
            // Copied before either unit runs, because processing overwrites mono.
            stereo.copyFrom (0, 0, mono, 0, 0, blockSize);
            stereo.copyFrom (1, 0, mono, 0, 0, blockSize);

            monoUnit.process (mono);
            stereoUnit.process (stereo);

            EXPECT_EQ (maxAbsDifference (mono, 0, stereo, 0), 0.0f) << "index " << index;
            EXPECT_EQ (maxAbsDifference (stereo, 0, stereo, 1), 0.0f) << "index " << index;
        }

        // Channel 0 has moved and channel 1 is still at rest, so the mono blocks never stepped the
        // second processor.
        EXPECT_NE (monoUnit.getHysteresisProcessor (0).prevH, 0.0);
        EXPECT_EQ (monoUnit.getHysteresisProcessor (1).prevH, 0.0);
        EXPECT_EQ (monoUnit.getHysteresisProcessor (1).prevM, 0.0);
    }
}

// A channel driven so hard that its samples are solved again in shorter
// steps leaves the other channel, stepped beside it, exactly as on its own;
// two such channels each take their own shorter steps, side by side.
TEST (TapeEngineTest, HardDrivenChannelsStepInLockstepExactlyAsAlone)
{
    // At 0.3 the right channel never needs shorter steps, at 2.5 it often does. That covers one
    // channel splitting its samples beside a plain one, and both splitting at once.
    for (const auto rightLevel : { 0.3f, 2.5f })
    {
        TapeEngine stereoUnit (1, 0), leftUnit (1, 0), rightUnit (1, 0);

        for (auto* unit : { &stereoUnit, &leftUnit, &rightUnit })
            unit->prepare (hostRate, blockSize);

        // The largest field change taken in one step, which scales with the parameter a of this
        // voicing.
        const auto longestStep = HysteresisProcessor::longestFieldStep * leftUnit.getHysteresisProcessor (0).a;
        int longSteps[2] = {};

        for (int b = 0; b < 3; ++b)
        {
            auto left = makeProgramme (1, blockSize, b, 3.0f);
            auto right = makeProgramme (1, blockSize, b + 10, rightLevel);
            juce::AudioBuffer<float> stereo (2, blockSize);
            stereo.copyFrom (0, 0, left, 0, 0, blockSize);
            stereo.copyFrom (1, 0, right, 0, 0, blockSize);

            // Counted before processing overwrites the input. 4.5 is the input gain of type 1 and
            // must follow the voicing table. A programme moves by at most about 0.806 times its
            // level per sample: 0.3 gives field steps up to 1.09, 3.0 up to 10.9.
            for (int c = 0; c < 2; ++c)
                for (int i = 1; i < blockSize; ++i)
                    if (std::abs (4.5f * (stereo.getSample (c, i) - stereo.getSample (c, i - 1))) > longestStep)
                        ++longSteps[c];

            stereoUnit.process (stereo);
            leftUnit.process (left);
            rightUnit.process (right);

            EXPECT_EQ (maxAbsDifference (stereo, 0, left, 0), 0.0f) << "right level " << rightLevel;
            EXPECT_EQ (maxAbsDifference (stereo, 1, right, 0), 0.0f) << "right level " << rightLevel;
        }

        // Proves that the hard-driven case really occurred; otherwise the exact matches above
        // would say nothing about shorter steps.
        EXPECT_GT (longSteps[0], 100);

        if (rightLevel > 1.0f)
        {
            EXPECT_GT (longSteps[1], 100);
        }
        else
        {
            EXPECT_EQ (longSteps[1], 0);
        }
    }
}

TEST (TapeEngineTest, SolverModeReachesBothChannels)
{
    TapeEngine unit (0, 0);

    // The expected solver and iteration count come from a HysteresisProcessor given the same mode,
    // so the unit has to pass on even 7 with the same outcome.
    for (const auto mode : { 0, 1, 3, 7 })
    {
        HysteresisProcessor expected;
        expected.setHysteresisSolver (mode);
        unit.setSolverMode (mode);

        for (int c = 0; c < 2; ++c)
        {
            EXPECT_TRUE (unit.getHysteresisProcessor (c).solver == expected.solver) << "mode " << mode;
            EXPECT_EQ (unit.getHysteresisProcessor (c).numIterations, expected.numIterations) << "mode " << mode;
        }
    }
}
} // namespace

//==============================================================================
namespace
{
/** Units fed the same programme block by block, so that they share a history. */
void feedAlike (std::initializer_list<TapeEngine*> units, int firstSeed, int numBlocks, int length = 256)
{
    // Each block has its own seed, and callers go on from the last one used. Every unit gets a
    // fresh copy, since the first would otherwise hand its output to the next.
    for (int b = 0; b < numBlocks; ++b)
    {
        const auto programme = makeProgramme (2, length, firstSeed + b);

        for (auto* unit : units)
        {
            auto copy = programme;
            unit->process (copy);
        }
    }
}

// Exact equality on purpose: units with the same history do the same arithmetic, so any difference
// means a missed, repeated or altered block.
void expectSameHysteresisState (const TapeEngine& actual, const TapeEngine& expected, const char* what)
{
    for (int c = 0; c < 2; ++c)
    {
        const auto& a = actual.getHysteresisProcessor (c);
        const auto& e = expected.getHysteresisProcessor (c);
        EXPECT_EQ (a.prevM, e.prevM) << what << ", channel " << c;
        EXPECT_EQ (a.prevH, e.prevH) << what << ", channel " << c;
        EXPECT_EQ (a.prevHd, e.prevHd) << what << ", channel " << c;
        EXPECT_EQ (a.T, e.T) << what << ", channel " << c;
    }
}

std::unique_ptr<TapeEngine> preparedUnit (int oversamplingIndex)
{
    // The index is set before prepare, while nothing has been played, so the unit starts at that
    // index with no fade.
    auto unit = std::make_unique<TapeEngine> (0, 0);
    unit->setOversamplingIndex (oversamplingIndex);
    unit->prepare (hostRate, blockSize);
    return unit;
}
} // namespace

TEST (TapeEngineTest, ARunningUnitFadesFromItsOldOversamplingToTheNewStartedFromRest)
{
    auto switching = preparedUnit (1), staying = preparedUnit (1), restarted = preparedUnit (1);
    feedAlike ({ switching.get(), staying.get(), restarted.get() }, 1, 4);

    // The same change is made two ways: on a running unit, which fades, and after a reset, which
    // starts the new index from rest. The reported latency must be the new one at once, even
    // though the fade has yet to run.
    switching->setOversamplingIndex (2);
    restarted->reset();
    restarted->setOversamplingIndex (2);
    EXPECT_EQ (switching->getLatencySamples(), restarted->getLatencySamples());

    // The fade starts on the old side: the first samples are the old unit's.
    auto faded = makeProgramme (2, 256, 10);
    auto old = faded;
    switching->process (faded);
    staying->process (old);
    auto restartedBlock = makeProgramme (2, 256, 10);
    restarted->process (restartedBlock);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR (faded.getSample (c, i), old.getSample (c, i), 1.0e-3f * peakOf (old, c)) << i;

    // Over the whole block the output does leave the old unit's, so the fade has begun and the
    // match at the start is not simply a change that was ignored.
    EXPECT_GT (maxAbsDifference (faded, 0, old, 0), 1.0e-3f * peakOf (old, 0));

    // Past the fade, the unit is the new side: what a unit restarted at the
    // new index holds.
    const auto fadeLength = juce::roundToInt (hostRate * TapeEngine::oversamplingFadeSeconds);
    // Rounding down and adding one block always covers the fade: 1000 samples would give 3 + 1
    // blocks, or 1024 samples. Seeds go on from 11 because both units have already had 10.
    feedAlike ({ switching.get(), restarted.get() }, 11, fadeLength / 256 + 1);
    expectSameHysteresisState (*switching, *restarted, "after the fade");
}

TEST (TapeEngineTest, GoingBackDuringAnOversamplingFadeTurnsItRoundToTheOldState)
{
    auto switching = preparedUnit (1), staying = preparedUnit (1);
    feedAlike ({ switching.get(), staying.get() }, 1, 4);

    // The fade must outlast the three blocks fed before the turn, 768 samples or about 17.4 ms, or
    // there would be no old state left to go back to.
    switching->setOversamplingIndex (3);
    feedAlike ({ switching.get(), staying.get() }, 5, 2);

    // An index other than the old one waits; the old one turns the fade round.
    switching->setOversamplingIndex (2);
    feedAlike ({ switching.get(), staying.get() }, 7, 1);
    switching->setOversamplingIndex (1);
    EXPECT_EQ (switching->getLatencySamples(), staying->getLatencySamples());
    feedAlike ({ switching.get(), staying.get() }, 8, 4);

    // The staying unit took every block, so the states agree only if the old side went on
    // processing throughout the fade instead of being paused.
    expectSameHysteresisState (*switching, *staying, "turned back");
}

TEST (TapeEngineTest, ResetMakesAUnitSoundAsAFreshOne)
{
    auto used = preparedUnit (2), fresh = preparedUnit (2);
    feedAlike ({ used.get() }, 1, 6);
    // Leaves the unit in the middle of a fade that has just been turned round, with history on
    // both sides, so that reset has the most to clear.
    used->setOversamplingIndex (1);
    feedAlike ({ used.get() }, 7, 1);
    used->setOversamplingIndex (2);

    used->reset();

    for (int b = 0; b < 4; ++b)
    {
        auto a = makeProgramme (2, 256, 20 + b);
        auto e = a;
        used->process (a);
        fresh->process (e);

        // Comparing output rather than hysteresis fields takes in the filters, the oversampler,
        // the convolution tail and any fade still running.
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (maxAbsDifference (a, c, e, c), 0.0f) << "block " << b << ", channel " << c;
    }
}
