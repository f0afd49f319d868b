#include "AllocationCounter.h"
#include "EngineBank.h"
#include "TypeStageTestSupport.h"

#include <gtest/gtest.h>

// Every block changes what the processor can change per block: oversampling
// index, solver mode and selection (so crossfades run too), on stereo and
// mono buffers of varying length up to the prepared maximum, some of them
// driven hard.
TEST (TypeStageAllocationTest, BankProcessingAllocatesNothing)
{
    constexpr int maximumBlockSize = 512;
    EngineBank bank;
    bank.prepare (48000.0, maximumBlockSize);

    auto stereo = makeProgramme (2, maximumBlockSize, 1);
    auto mono = makeProgramme (1, maximumBlockSize, 2);
    // Loud enough that the hysteresis splits many samples into shorter steps.
    auto hot = makeProgramme (2, maximumBlockSize, 3, 3.0f);
    const int blockLengths[] = { maximumBlockSize, 1, 0, 300, maximumBlockSize };

    std::size_t allocations = 0;

    {
        const AllocationCounter counter;

        for (int round = 0; round < 3; ++round)
            for (int index = 0; index < 5; ++index)
                for (int mode = 0; mode < 4; ++mode)
                {
                    bank.setOversamplingIndex (index);
                    bank.setSolverMode (mode);
                    bank.selectEngine ((index + mode + round) % 3, 0);

                    auto& buffer = (mode % 2 == 0) ? (round == 1 ? hot : stereo) : mono;
                    const auto length = blockLengths[(index + mode) % 5];
                    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), length);
                    bank.process (block);
                }

        allocations = counter.count();
    }

    EXPECT_EQ (allocations, 0u);
}
