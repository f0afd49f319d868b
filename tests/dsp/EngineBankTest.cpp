/*
 * Compares a bank of tape engines with a model of it, block by block on the same programme. The
 * model runs separate units, mixes two of them along an explicit list of fade positions and puts
 * one high-pass per channel after the mix. The tests choose that list, so it states when a switch
 * holds, rises, turns round or waits. Units and filters carry state from block to block, so bank
 * and model must process the same blocks in the same order, and a unit must be restarted in the
 * model just where the bank starts it from rest.
 */
#include "EngineBank.h"
#include "TypeStageTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double hostRate = 44100.0;
constexpr int blockSize = 256;

struct SelectionCase
{
    int type, variant;
    int expectedIndex;
};

class EngineBankSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P (EngineBankSelectionTest, SelectsTypePlusSixTimesVariantAndIgnoresOtherPairs)
{
    EngineBank bank;
    EXPECT_EQ (bank.getCurrentIndex(), 0);

    // Starting from index 1 rather than the initial 0 makes an ignored pair visible: it leaves 1,
    // whereas a fallback to the first engine would give 0.
    bank.selectEngine (1, 0);
    bank.selectEngine (GetParam().type, GetParam().variant);
    EXPECT_EQ (bank.getCurrentIndex(), GetParam().expectedIndex);
    EXPECT_EQ (&bank.getCurrentEngine(), &static_cast<const EngineBank&> (bank).getCurrentEngine());
}

// The index is type + 6 * variant, so type 5 with variant 1 gives 11. Rows are named by number
// because test names can't hold the minus signs of the rejected pairs.
INSTANTIATE_TEST_SUITE_P (Pairs, EngineBankSelectionTest,
                          ::testing::Values (SelectionCase { 0, 0, 0 },
                                             SelectionCase { 2, 0, 2 },
                                             SelectionCase { 0, 1, 6 },
                                             SelectionCase { 5, 1, 11 },
                                             SelectionCase { 6, 0, 1 },
                                             SelectionCase { 0, 2, 1 },
                                             SelectionCase { -1, 0, 1 },
                                             SelectionCase { 0, -1, 1 }),
                          [] (const auto& info) { return "Row" + std::to_string (info.index); });

//==============================================================================
/** What the bank should produce, built from stand-alone units, JUCE's 10 Hz
    high-pass and the fade's raised-cosine gains worked out sample by sample. */
class BankReference
{
public:
    explicit BankReference (int numChannels) : channels (numChannels)
    {
        // Units 0 to 2 are types 0 to 2 with variant 0, so a unit's number here is also its index
        // in the bank.
        for (int i = 0; i < 3; ++i)
            restartUnit (i);

        for (auto& filter : highPass)
        {
            filter.coefficients = juce::dsp::IIR::Coefficients<float>::makeHighPass (hostRate, 10.0f);
            filter.prepare ({ hostRate, (juce::uint32) blockSize, 1 });
        }
    }

    /** A unit as it comes from rest. */
    void restartUnit (int unit)
    {
        units[(size_t) unit] = std::make_unique<TapeEngine> (unit, 0);
        units[(size_t) unit]->prepare (hostRate, blockSize);
    }

    void processWith (int unit, juce::AudioBuffer<float>& buffer)
    {
        units[(size_t) unit]->process (buffer);
        highPassAll (buffer);
    }

    /** Both units on the block, mixed by the incoming unit's gain at the
        fade positions that follow, one per sample. */
    void crossfade (int from, int to, juce::AudioBuffer<float>& buffer, std::vector<int>& positions)
    {
        // process overwrites the buffer, so the outgoing unit's input has to be copied before the
        // incoming unit runs.
        auto old = buffer;
        units[(size_t) to]->process (buffer);
        units[(size_t) from]->process (old);

        for (int k = 0; k < buffer.getNumSamples(); ++k)
        {
            // Positions are taken out of the caller's list, so a fade carries on across calls. The
            // list must hold at least one per sample, since front on an empty vector is undefined.
            const auto position = positions.front();
            positions.erase (positions.begin());
            // The gain is 0 at position 0, 0.5 halfway and 1 at fadeLength.
            const auto g = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * position / fadeLength));

            for (int c = 0; c < channels; ++c)
            {
                const auto o = old.getSample (c, k);
                buffer.setSample (c, k, o + g * (buffer.getSample (c, k) - o));
            }
        }

        // Filtering comes after the mix, so one filter state runs on through a switch instead of
        // each unit having its own.
        highPassAll (buffer);
    }

    static inline const int fadeLength = juce::roundToInt (hostRate * EngineBank::switchFadeSeconds);

private:
    void highPassAll (juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < channels; ++c)
        {
            juce::dsp::AudioBlock<float> block (buffer);
            // The blocks only refer to the buffer's samples, so filtering them changes the buffer
            // itself.
            auto single = block.getSingleChannelBlock ((size_t) c);
            highPass[(size_t) c].process (juce::dsp::ProcessContextReplacing<float> (single));
        }
    }

    std::array<std::unique_ptr<TapeEngine>, 3> units;
    std::array<juce::dsp::IIR::Filter<float>, 2> highPass;
    int channels;
};

void expectSameBlock (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, const char* what)
{
    for (int c = 0; c < expected.getNumChannels(); ++c)
    {
        // A silent reference would make the tolerance 0 and let two silent outputs pass as equal,
        // so each channel must carry signal.
        ASSERT_GT (peakOf (expected, c), 0.0f) << what;
        EXPECT_LE (maxAbsDifference (actual, c, expected, c), 1.0e-6f * peakOf (expected, c)) << what << ", channel " << c;
    }
}

/** Fade positions from one to another, one per sample, the first already a
    step away from the start. */
std::vector<int> positionsBetween (int from, int to)
{
    // The start is left out and the end included: 0 to 3 gives 1, 2, 3 and 3 to 0 gives 2, 1, 0.
    // Equal ends give an empty list.
    std::vector<int> positions;

    for (auto p = from; p != to;)
        positions.push_back (p += (to > from ? 1 : -1));

    return positions;
}

/** The positions of a fade towards a unit from rest: it stays all out for
    the unit's latency, the unit's own start-up, then rises to to. */
std::vector<int> positionsFromRest (const TapeEngine& unit, int to)
{
    // With a latency of 3 and a target of 2 the list is 0, 0, 0, 1, 2, so its length is latency
    // plus target.
    std::vector<int> positions ((size_t) unit.getLatencySamples(), 0);
    const auto rising = positionsBetween (0, to);
    positions.insert (positions.end(), rising.begin(), rising.end());
    return positions;
}

/** A bank and its reference, run side by side on the same programme. */
struct BankRun
{
    BankRun (int numChannelsToUse, int blockLengthToUse)
        : numChannels (numChannelsToUse), blockLength (blockLengthToUse), reference (numChannelsToUse)
    {
        // The bank is prepared for the largest block even when the run uses shorter ones.
        bank.prepare (hostRate, blockSize);
    }

    template <typename Expect>
    void block (Expect&& expect, const char* what)
    {
        // A new seed for each block gives bank and model fresh, equal input; the copy is taken
        // before the bank overwrites it.
        auto actual = makeProgramme (numChannels, blockLength, ++seed);
        auto expected = actual;
        bank.process (actual);
        expect (expected);
        expectSameBlock (actual, expected, what);
    }

    /** Blocks of the fade for as long as positions are left; the last block
        may run on at the fade's end. */
    void fadeBlocks (int from, int to, std::vector<int> positions, const char* what)
    {
        // back needs a non-empty list, so a fade must have at least one position.
        const auto end = positions.back();

        while (! positions.empty())
        {
            // Repeating the end position fills the last block: the mix stays wholly on one unit
            // while both still run. A list that stops midway must fill whole blocks, or this
            // padding would hold the fade still where the bank moves on.
            if ((int) positions.size() < blockLength)
                positions.resize ((size_t) blockLength, end);

            block ([&] (auto& b) { reference.crossfade (from, to, b, positions); }, what);
        }
    }

    int numChannels, blockLength;
    int seed = 0;
    EngineBank bank;
    BankReference reference;
};

struct FadeCase
{
    int numChannels, blockLength;
};

class EngineBankCrossfadeTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P (EngineBankCrossfadeTest, FadesFromTheOldUnitToTheNewOverTheSameTimeForAnyBlockLength)
{
    BankRun run (GetParam().numChannels, GetParam().blockLength);
    run.block ([&] (auto& b) { run.reference.processWith (0, b); }, "A alone");

    run.bank.selectEngine (0, 0);
    // Selecting the current engine again must start no fade, so the model simply continues with
    // the same unit.
    run.block ([&] (auto& b) { run.reference.processWith (0, b); }, "A reselected");

    run.bank.selectEngine (1, 0);
    EXPECT_EQ (run.bank.getCurrentIndex(), 1);
    // A latency of 0 would leave the hold at the start of the fade untested.
    ASSERT_GT (run.bank.getCurrentEngine().getLatencySamples(), 0);
    run.fadeBlocks (0, 1, positionsFromRest (run.bank.getCurrentEngine(), BankReference::fadeLength), "crossfade A to B");

    run.block ([&] (auto& b) { run.reference.processWith (1, b); }, "B alone");
}

INSTANTIATE_TEST_SUITE_P (Blocks, EngineBankCrossfadeTest,
                          ::testing::Values (FadeCase { 2, 64 }, FadeCase { 2, 256 }, FadeCase { 1, 256 }),
                          [] (const auto& info)
                          {
                              return (info.param.numChannels == 1 ? "Mono" : "Stereo")
                                   + std::to_string (info.param.blockLength);
                          });

TEST (EngineBankTest, GoingBackDuringAFadeTurnsItRound)
{
    BankRun run (2, 64);
    run.block ([&] (auto& b) { run.reference.processWith (0, b); }, "A alone");

    // Five blocks into the fade, the hold for B's latency among them.
    run.bank.selectEngine (1, 0);
    // Subtracting the latency makes hold and rise together 320 samples, exactly five blocks of 64,
    // so no padding is added before the fade turns.
    const auto reached = 320 - run.bank.getCurrentEngine().getLatencySamples();
    run.fadeBlocks (0, 1, positionsFromRest (run.bank.getCurrentEngine(), reached), "towards B");

    // A kept running under the fade, so it comes back as it was.
    run.bank.selectEngine (0, 0);
    // There is no latency hold on the way back, and the fade leaves from the position reached
    // instead of starting anew.
    run.fadeBlocks (0, 1, positionsBetween (reached, 0), "back towards A");
    run.block ([&] (auto& b) { run.reference.processWith (0, b); }, "A alone again");
}

TEST (EngineBankTest, AnotherSelectionWaitsForTheFadeThenStartsItsUnitFromRest)
{
    BankRun run (2, 64);
    run.block ([&] (auto& b) { run.reference.processWith (0, b); }, "A alone");

    run.bank.selectEngine (1, 0);
    const auto reached = 128 - run.bank.getCurrentEngine().getLatencySamples();
    run.fadeBlocks (0, 1, positionsFromRest (run.bank.getCurrentEngine(), reached), "towards B");

    run.bank.selectEngine (2, 0);
    // The bank already has a third engine selected, but the model keeps mixing units 0 and 1 to
    // the full length. The padded block ends on B, and the fade to C starts with the next block.
    run.fadeBlocks (0, 1, positionsBetween (reached, BankReference::fadeLength), "towards B with C waiting");

    run.fadeBlocks (1, 2, positionsFromRest (run.bank.getCurrentEngine(), BankReference::fadeLength), "towards C");

    // A last ran before B: selected again, it starts as a unit that never ran.
    run.bank.selectEngine (0, 0);
    // The model's unit 0 still holds the state from its last block, so without this restart it
    // would differ from the bank's.
    run.reference.restartUnit (0);
    run.fadeBlocks (2, 0, positionsFromRest (run.bank.getCurrentEngine(), BankReference::fadeLength), "towards A from rest");
    run.block ([&] (auto& b) { run.reference.processWith (0, b); }, "A alone");
}

TEST (EngineBankTest, PrepareCancelsAPendingCrossfade)
{
    EngineBank bank;
    bank.prepare (hostRate, blockSize);
    auto first = makeProgramme (2, blockSize, 1);
    bank.process (first);

    bank.selectEngine (1, 0);
    // Preparing straight after the selection must leave no fade from the first engine, so the next
    // block is the new unit alone from its first sample.
    bank.prepare (hostRate, blockSize);

    // The new unit starts on its own, with a freshly prepared high-pass.
    BankReference reference (2);
    auto actual = makeProgramme (2, blockSize, 2);
    auto expected = actual;
    bank.process (actual);
    reference.processWith (1, expected);
    expectSameBlock (actual, expected, "after prepare");
}

TEST (EngineBankTest, RestartStartsTheSelectedUnitAndTheHighPassFromRest)
{
    EngineBank bank;
    bank.prepare (hostRate, blockSize);
    auto first = makeProgramme (2, blockSize, 1);
    bank.process (first);
    bank.selectEngine (2, 0);
    // This block runs after the switch, so the selected unit and the high-pass both hold state
    // that the restart has to clear.
    bank.process (first);

    bank.restart();

    // A newly built model has all its units and filters at rest, so a match shows that restart
    // needs no further prepare and ends the switch too.
    BankReference reference (2);
    auto actual = makeProgramme (2, blockSize, 2);
    auto expected = actual;
    bank.process (actual);
    reference.processWith (2, expected);
    expectSameBlock (actual, expected, "C after the restart");
}
} // namespace
