/*
 * Follows the chain sample by sample while it is switched out and back in, by its power parameter
 * or by the host's bypass. Views of one long buffer are processed in place, stretch after stretch,
 * so the stretches must run in time order. The suites check that a chain switched out passes on
 * the delayed input, that one coming back keeps nothing from its earlier run, and that a fade-in
 * waits for the latency. Comparisons are exact, except where a test proves that the chain has an
 * audible effect.
 */
#include "BufferChecks.h"
#include "ChainHarness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
constexpr double rate = 48000.0;
// Taken from the processor's own constant, so the checks below move with the fade time.
const int fadeLength = juce::roundToInt (rate * VevozirivAudioProcessor::switchFadeSeconds);

enum class Way { powerOff, hostBypass };

/** A view of part of a buffer, processed in place. */
juce::AudioBuffer<float> part (juce::AudioBuffer<float>& buffer, int start, int length)
{
    // The view shares the caller's samples, so the buffer must outlive it.
    return { buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length };
}

/** Switches the chain out (or back in) the way the case says; the host's
    bypass is the way blocks are handed over, power off a parameter. */
struct Switch
{
    Way way;
    ChainHarness& h;
    bool out = false;

    // Power off takes effect here through the parameter; for the host's bypass just the flag
    // changes, and run() acts on it with the next blocks.
    void setOut (bool shouldBeOut)
    {
        out = shouldBeOut;

        if (way == Way::powerOff)
            h.set ("powerPower", out ? 0.0f : 1.0f);
    }

    void run (juce::AudioBuffer<float>& buffer, int start, int length, int blockSize)
    {
        auto piece = part (buffer, start, length);
        h.run (piece, blockSize, out && way == Way::hostBypass);
    }
};

struct PassCase
{
    const char* name;
    Way way;
    ChainHarness::Settings settings;
    int blockSize;
};

class ChainPassingBy : public ::testing::TestWithParam<PassCase> {};

TEST_P (ChainPassingBy, GivesTheInputDelayedByTheLatencyInForce)
{
    const auto& c = GetParam();
    ChainHarness h ({ { "compKnob", 40.0f }, { "biasKnob", 0.5f } });
    h.set (c.settings);
    h.prepare (2, c.blockSize, rate);
    Switch chain { c.way, h };

    // The fade must fit into the 2048 samples of fading (about 43 ms), because the meter is read
    // at their end and has to stand still from then on.
    constexpr int on = 4096, fading = 2048, total = 12288;
    const auto input = ChainHarness::programme (2, total, rate);
    auto output = input;

    chain.run (output, 0, on, c.blockSize);
    const auto latency = h.latency();
    // The case name decides what is expected: a new case without latency must carry "NoLatency" in
    // its name, and others must not.
    const auto withoutLatency = std::string (c.name).find ("NoLatency") != std::string::npos;
    EXPECT_EQ (latency == 0, withoutLatency);

    chain.setOut (true);
    chain.run (output, on, fading, c.blockSize);
    const auto vu = h.vu();
    chain.run (output, on + fading, total - on - fading, c.blockSize);

    // The latency must not change while the chain is out, or the host's delay compensation would
    // no longer fit.
    EXPECT_EQ (h.latency(), latency);
    EXPECT_EQ (h.vu(), vu);

    // Sample for sample, from the end of the fade on; not before it.
    auto mismatches = 0;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = on + fadeLength; i < total; ++i)
            mismatches += output.getSample (channel, i) != input.getSample (channel, i - latency);

    EXPECT_EQ (mismatches, 0);
    // Halfway through the fade the output must still differ from the delayed input, which shows
    // that the chain is faded out and not cut off.
    EXPECT_NE (output.getSample (0, on + fadeLength / 2), input.getSample (0, on + fadeLength / 2 - latency));
}

INSTANTIATE_TEST_SUITE_P (Cases, ChainPassingBy,
    ::testing::Values (
        PassCase { "PowerOffOsOff", Way::powerOff, {}, 512 },
        PassCase { "PowerOff2x", Way::powerOff, { { "os", 1.0f } }, 512 },
        PassCase { "PowerOff8xTypeCIn64SampleBlocks", Way::powerOff, { { "os", 3.0f }, { "typeCbutton", 1.0f } }, 64 },
        PassCase { "PowerOffNoLatency", Way::powerOff, { { "typeObutton", 1.0f } }, 512 },
        PassCase { "HostBypassOsOff", Way::hostBypass, {}, 512 },
        PassCase { "HostBypass4xIn64SampleBlocks", Way::hostBypass, { { "os", 2.0f } }, 64 },
        PassCase { "HostBypass8xTypeO", Way::hostBypass, { { "os", 3.0f }, { "typeObutton", 1.0f } }, 512 },
        PassCase { "HostBypassNoLatency", Way::hostBypass, { { "typeObutton", 1.0f } }, 512 }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
class ChainComingBack : public ::testing::TestWithParam<Way> {};

TEST_P (ChainComingBack, StartsAsAChainThatNeverRan)
{
    const ChainHarness::Settings settings { { "os", 1.0f }, { "compKnob", 40.0f }, { "biasKnob", 0.5f },
                                            { "typeBbutton", 1.0f }, { "sidechainPower", 1.0f },
                                            { "lpfKnob", 3000.0f }, { "releaseKnob", 4.0f } };
    constexpr int blockSize = 512, played = 4096, out = 4096, back = 8192;
    auto programme = ChainHarness::programme (2, played + out + back, rate);

    // Both chains get the same settings and preparation; they differ in whether the chain was
    // played before it was switched out.
    ChainHarness used (settings), fresh (settings);
    used.prepare (2, blockSize, rate);
    fresh.prepare (2, blockSize, rate);
    Switch usedChain { GetParam(), used }, freshChain { GetParam(), fresh };

    auto usedOutput = programme;
    usedChain.run (usedOutput, 0, played, blockSize);
    usedChain.setOut (true);
    usedChain.run (usedOutput, played, out, blockSize);
    usedChain.setOut (false);
    usedChain.run (usedOutput, played + out, back, blockSize);

    // The fresh chain only ever heard what passed it by.
    auto freshOutput = programme;
    freshChain.setOut (true);
    // Starts at played and not at 0, so that both chains hear the same samples while they are out.
    // The first 4096 samples of freshOutput stay unprocessed and are not compared.
    freshChain.run (freshOutput, played, out, blockSize);
    freshChain.setOut (false);
    freshChain.run (freshOutput, played + out, back, blockSize);

    auto usedBack = part (usedOutput, played + out, back);
    auto freshBack = part (freshOutput, played + out, back);
    // A single bit of difference fails, so anything left from the first 4096 samples, in a filter
    // or in the compressor, would show.
    EXPECT_TRUE (bitIdentical (usedBack, freshBack));
    // Two outputs that both merely repeated the programme would also be identical; this rules that
    // out.
    EXPECT_GT (ChainHarness::maxDifference (usedBack, part (programme, played + out, back)), 0.1f);
}

INSTANTIATE_TEST_SUITE_P (Ways, ChainComingBack, ::testing::Values (Way::powerOff, Way::hostBypass),
                          [] (const auto& info) { return info.param == Way::powerOff ? "Power" : "HostBypass"; });
} // namespace

//==============================================================================
namespace
{
/** What comes back from rest, and how it is brought back in. */
struct ComingInCase
{
    const char* name;
    bool bypassedBefore;
    // backIn is empty where the chain returns by the way its blocks are handed over, as in the
    // HostBypassOff case.
    ChainHarness::Settings startOut, backIn;
};

void PrintTo (const ComingInCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class ChainComingIn : public ::testing::TestWithParam<ComingInCase> {};

// A chain or type stage started from rest gives nothing of the programme
// for its latency but the start-up of its filters and response: its fade
// holds until the programme comes through, so that start-up stays unheard.
TEST_P (ChainComingIn, HoldsItsFadeForItsLatency)
{
    const auto& c = GetParam();
    constexpr int blockSize = 512, before = 4096, after = 4096;
    const auto programme = ChainHarness::programme (2, before + after, rate);
    // staying is the control: it gets the same input and start as coming but never makes the
    // switch, so its output shows what would have been heard without it.
    ChainHarness coming ({ { "compKnob", 40.0f } }), staying ({ { "compKnob", 40.0f } });
    auto comingOutput = programme, stayingOutput = programme;

    for (auto* h : { &coming, &staying })
    {
        h->set (c.startOut);
        h->prepare (2, blockSize, rate);
    }

    auto comingBefore = part (comingOutput, 0, before), stayingBefore = part (stayingOutput, 0, before);
    coming.run (comingBefore, blockSize, c.bypassedBefore);
    staying.run (stayingBefore, blockSize, c.bypassedBefore);

    coming.set (c.backIn);
    auto comingAfter = part (comingOutput, before, after), stayingAfter = part (stayingOutput, before, after);
    coming.run (comingAfter, blockSize, false);
    // Keeps the old settings and the old way of handing over blocks, unlike coming in the line
    // above.
    staying.run (stayingAfter, blockSize, c.bypassedBefore);

    // Read after the switch, because the switch itself can change it: turning "Type O" off raises
    // it from 0.
    const auto latency = coming.latency();
    ASSERT_GT (latency, 0);

    // Counts differing samples over both channels in the half-open range from..to, counted from
    // the moment of the switch.
    const auto mismatches = [&] (int from, int to)
    {
        auto count = 0;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = from; i < to; ++i)
                count += comingAfter.getSample (channel, i) != stayingAfter.getSample (channel, i);

        return count;
    };

    EXPECT_EQ (mismatches (0, latency), 0);
    // Sets the other bound: the outputs must part within two samples after the latency, so a fade
    // that waited too long, or never began, fails as well.
    EXPECT_GT (mismatches (latency, latency + 2), 0);
}

INSTANTIATE_TEST_SUITE_P (Cases, ChainComingIn,
    ::testing::Values (
        ComingInCase { "PowerOn", false, { { "powerPower", 0.0f } }, { { "powerPower", 1.0f } } },
        ComingInCase { "HostBypassOff", true, {}, {} },
        ComingInCase { "TypeOToA", false, { { "typeObutton", 1.0f } }, { { "typeObutton", 0.0f } } }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace
