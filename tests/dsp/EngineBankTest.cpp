#include "EngineBank.h"
#include "TypeStageTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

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

    bank.selectEngine (1, 0);
    bank.selectEngine (GetParam().type, GetParam().variant);
    EXPECT_EQ (bank.getCurrentIndex(), GetParam().expectedIndex);
    EXPECT_EQ (&bank.getCurrentEngine(), &static_cast<const EngineBank&> (bank).getCurrentEngine());
}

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
    high-pass and the crossfade ramps worked out sample by sample. */
class BankReference
{
public:
    explicit BankReference (int numChannels) : channels (numChannels)
    {
        for (int i = 0; i < 3; ++i)
        {
            units.push_back (std::make_unique<TapeEngine> (i, 0));
            units.back()->prepare (hostRate, blockSize);
        }

        for (auto& filter : highPass)
        {
            filter.coefficients = juce::dsp::IIR::Coefficients<float>::makeHighPass (hostRate, 10.0f);
            filter.prepare ({ hostRate, (juce::uint32) blockSize, 1 });
        }
    }

    void processWith (int unit, juce::AudioBuffer<float>& buffer)
    {
        units[(size_t) unit]->process (buffer);
        highPassAll (buffer);
    }

    void crossfade (int from, int to, juce::AudioBuffer<float>& buffer)
    {
        auto old = buffer;
        units[(size_t) to]->process (buffer);
        units[(size_t) from]->process (old);

        const auto n = buffer.getNumSamples();
        const auto step = 1.0f / (float) n;

        for (int c = 0; c < channels; ++c)
        {
            auto rising = 0.0f, falling = 1.0f;

            for (int k = 0; k < n; ++k)
            {
                buffer.setSample (c, k, buffer.getSample (c, k) * rising + old.getSample (c, k) * falling);
                rising += step;
                falling -= step;
            }
        }

        highPassAll (buffer);
    }

private:
    void highPassAll (juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < channels; ++c)
        {
            juce::dsp::AudioBlock<float> block (buffer);
            auto single = block.getSingleChannelBlock ((size_t) c);
            highPass[(size_t) c].process (juce::dsp::ProcessContextReplacing<float> (single));
        }
    }

    std::vector<std::unique_ptr<TapeEngine>> units;
    std::array<juce::dsp::IIR::Filter<float>, 2> highPass;
    int channels;
};

void expectSameBlock (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, const char* what)
{
    for (int c = 0; c < expected.getNumChannels(); ++c)
    {
        ASSERT_GT (peakOf (expected, c), 0.0f) << what;
        EXPECT_LE (maxAbsDifference (actual, c, expected, c), 1.0e-6f * peakOf (expected, c)) << what << ", channel " << c;
    }
}

class EngineBankCrossfadeTest : public ::testing::TestWithParam<int> {};

TEST_P (EngineBankCrossfadeTest, FadesFromTheOldUnitToTheNewOverOneBlockThenHighPasses)
{
    const auto numChannels = GetParam();
    EngineBank bank;
    bank.prepare (hostRate, blockSize);
    BankReference reference (numChannels);

    const auto runBlock = [&] (int seed, auto&& expect, const char* what)
    {
        auto actual = makeProgramme (numChannels, blockSize, seed);
        auto expected = actual;
        bank.process (actual);
        expect (expected);
        expectSameBlock (actual, expected, what);
    };

    runBlock (1, [&] (auto& b) { reference.processWith (0, b); }, "A alone");

    bank.selectEngine (0, 0);
    runBlock (2, [&] (auto& b) { reference.processWith (0, b); }, "A reselected");

    bank.selectEngine (1, 0);
    runBlock (3, [&] (auto& b) { reference.crossfade (0, 1, b); }, "crossfade A to B");
    EXPECT_EQ (bank.getCurrentIndex(), 1);

    runBlock (4, [&] (auto& b) { reference.processWith (1, b); }, "B alone");
}

INSTANTIATE_TEST_SUITE_P (Channels, EngineBankCrossfadeTest, ::testing::Values (1, 2));

TEST (EngineBankTest, PrepareCancelsAPendingCrossfade)
{
    EngineBank bank;
    bank.prepare (hostRate, blockSize);
    auto first = makeProgramme (2, blockSize, 1);
    bank.process (first);

    bank.selectEngine (1, 0);
    bank.prepare (hostRate, blockSize);

    // The new unit starts on its own, with a freshly prepared high-pass.
    BankReference reference (2);
    auto actual = makeProgramme (2, blockSize, 2);
    auto expected = actual;
    bank.process (actual);
    reference.processWith (1, expected);
    expectSameBlock (actual, expected, "after prepare");
}

TEST (EngineBankTest, EmptyBlockCompletesAPendingSwitch)
{
    EngineBank bank;
    bank.prepare (hostRate, blockSize);
    BankReference reference (2);

    auto first = makeProgramme (2, blockSize, 1);
    auto firstExpected = first;
    bank.process (first);
    reference.processWith (0, firstExpected);

    bank.selectEngine (2, 0);
    juce::AudioBuffer<float> empty (2, 0);
    bank.process (empty);

    auto actual = makeProgramme (2, blockSize, 2);
    auto expected = actual;
    bank.process (actual);
    reference.processWith (2, expected);
    expectSameBlock (actual, expected, "C after the empty block");
}
} // namespace
