#include "AllocationCounter.h"
#include "ChainHarness.h"

#include <gtest/gtest.h>

#include <vector>

// The audio thread must never allocate: every block below changes parameters
// (outside the counted calls, as a host or the editor would) and none of the
// processed blocks may touch the heap.
TEST (ChainAllocation, ProcessBlockNeverAllocatesWhateverTheParametersDo)
{
    constexpr int blockSize = 512;
    ChainHarness h;
    h.prepare (2, blockSize, 48000.0);

    const std::vector<ChainHarness::Settings> changes {
        { { "compKnob", 40.0f }, { "kneeKnob", 30.0f }, { "releaseKnob", 3.0f } },
        { { "os", 3.0f }, { "typeBbutton", 1.0f }, { "typeAbutton", 0.0f } },          // os without a new prepare
        { { "biasKnob", 0.7f }, { "mixKnob", 40.0f }, { "releaseKnob", 4.0f } },
        { { "sidechainPower", 1.0f }, { "sidegainKnob", 3.0f }, { "lpfKnob", 900.0f }, { "hpfKnob", 200.0f } },
        { { "stereolockPower", 0.0f }, { "typeBbutton", 0.0f }, { "typeCbutton", 1.0f }, { "os", 1.0f } },
        { { "inputGainKnob", 12.0f }, { "outputGainKnob", -9.0f }, { "releaseKnob", 6.0f } },
        { { "powerPower", 0.0f }, { "compKnob", 10.0f } },
        { { "powerPower", 1.0f }, { "typeObutton", 1.0f }, { "os", 2.0f } },
        { { "typeObutton", 0.0f }, { "typeCbutton", 0.0f }, { "releaseKnob", 5.0f }, { "os", 0.0f } },
        { { "stereolockPower", 1.0f }, { "sidechainPower", 0.0f }, { "releaseKnob", 2.0f }, { "kneeKnob", 100.0f } },
    };

    auto buffer = ChainHarness::programme (2, blockSize, 48000.0);
    juce::AudioBuffer<float> oversized (2, 3 * blockSize + 17);
    oversized.clear();
    juce::MidiBuffer midi;

    for (const auto& change : changes)
    {
        h.set (change);

        AllocationCounter counter;
        h.processor.processBlock (buffer, midi);
        h.processor.processBlock (oversized, midi);
        EXPECT_EQ (counter.count(), 0u);
    }

    // The blocks really went through the chain, the type stage included.
    EXPECT_GT (h.vu(), 0.0f);
    EXPECT_GT (h.latency(), 0);
}

// Short blocks, so that every switch fades over several of them and the next
// switch lands inside a running fade.
TEST (ChainAllocation, SwitchesAndTheHostsBypassNeverAllocate)
{
    constexpr int blockSize = 64;
    ChainHarness h ({ { "typeBbutton", 1.0f }, { "typeAbutton", 0.0f } });
    h.prepare (2, blockSize, 48000.0);

    const std::vector<std::pair<ChainHarness::Settings, bool>> changes {
        { { { "os", 2.0f }, { "typeCbutton", 1.0f }, { "typeBbutton", 0.0f } }, false },
        { { { "os", 0.0f }, { "typeBbutton", 1.0f }, { "typeCbutton", 0.0f } }, false },
        { { { "biasKnob", 0.8f }, { "sidechainPower", 1.0f } }, false },
        { { { "typeObutton", 1.0f }, { "biasKnob", 0.2f } }, false },
        { { { "typeObutton", 0.0f }, { "sidechainPower", 0.0f } }, false },
        { {}, true },
        { { { "os", 3.0f } }, true },
        { {}, false },
        { { { "powerPower", 0.0f } }, false },
        { { { "powerPower", 1.0f } }, true },
        { { { "typeAbutton", 1.0f } }, false },
    };

    auto buffer = ChainHarness::programme (2, 5 * blockSize, 48000.0);

    for (const auto& [change, bypassed] : changes)
    {
        h.set (change);

        AllocationCounter counter;
        h.run (buffer, blockSize, bypassed);
        EXPECT_EQ (counter.count(), 0u);
    }

    EXPECT_GT (h.vu(), 0.0f);
}
