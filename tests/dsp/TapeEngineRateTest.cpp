#include "EngineBank.h"
#include "TypeStageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr int blockSize = 512;

/** The bank's output for the programme, one block at a time. */
juce::AudioBuffer<float> runThrough (EngineBank& bank, const juce::AudioBuffer<float>& programme)
{
    auto buffer = programme;

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        float* channels[] = { buffer.getWritePointer (0, start), buffer.getWritePointer (1, start) };
        juce::AudioBuffer<float> block (channels, 2, length);
        bank.process (block);
    }

    return buffer;
}

struct RatePair
{
    const char* name;
    double first, second;
};

class TapeEngineAtASecondRate : public ::testing::TestWithParam<RatePair>
{
};

// A host that moves a session to another rate prepares the plug-in again: it
// must then sound exactly as one prepared at that rate from the start, with
// that rate's impulse response and filters, for every voicing.
TEST_P (TapeEngineAtASecondRate, SoundsAsIfPreparedThereFirst)
{
    const auto& rates = GetParam();
    const auto programme = makeProgramme (2, 4 * blockSize, 5, 0.05f);

    for (int type = 0; type < 3; ++type)
    {
        EngineBank moved, fresh;
        moved.selectEngine (type, 0);
        fresh.selectEngine (type, 0);
        moved.prepare (rates.first, blockSize);
        runThrough (moved, programme);
        moved.prepare (rates.second, blockSize);
        moved.getCurrentEngine().reset();
        fresh.prepare (rates.second, blockSize);

        const auto movedOutput = runThrough (moved, programme);
        const auto freshOutput = runThrough (fresh, programme);

        ASSERT_GT (peakOf (freshOutput, 0), 1.0e-3f) << type;
        EXPECT_EQ (moved.getCurrentEngine().getLatencySamples(), fresh.getCurrentEngine().getLatencySamples()) << type;
        EXPECT_EQ (maxAbsDifference (movedOutput, 0, freshOutput, 0), 0.0f) << type;
        EXPECT_EQ (maxAbsDifference (movedOutput, 1, freshOutput, 1), 0.0f) << type;
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, TapeEngineAtASecondRate,
                          ::testing::Values (RatePair { "From48kTo96k", 48000.0, 96000.0 },
                                             RatePair { "From96kTo44k1", 96000.0, 44100.0 }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
