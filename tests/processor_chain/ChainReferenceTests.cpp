/*
 * Sends the same signal through the processor and through a ReferenceChain, then looks at the
 * largest difference between the two outputs. The reference takes its settings from the
 * processor's own parameters after they are set, so both work from the same values. One suite
 * demands agreement within 1e-6; the other turns the comparison round and demands a clear
 * difference once a side-chain filter leaves its limit.
 */
#include "ChainHarness.h"
#include "ReferenceChain.h"

#include <gtest/gtest.h>

// At "os" off with "Type O" on, the chain is input gain, compressor, bias and
// mix: held sample by sample against the compressor driven directly.

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;
// At 48 kHz the ramps take 960 samples, so 1024 leaves 64 to spare; it is also exactly four blocks
// of 256.
constexpr int settleSamples = 1024; // longer than the 0.02 s gain ramps
constexpr int signalSamples = 48000 / 2;

struct ReferenceCase
{
    const char* name;
    int channels;
    ChainHarness::Settings settings;
    // Written out by hand instead of derived from the knob, so a wrong mapping in the processor
    // shows up as a mismatch: knob 3 expects 4, knob 5 expects 2. Cases without a releaseKnob
    // entry expect 0 and so depend on the parameter's default.
    int expectedTimeConstant;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo (const ReferenceCase& c, std::ostream* os) { *os << c.name; }

const ReferenceCase referenceCases[] = {
    { "LinkedRelease1", 2, { { "compKnob", 30.0f }, { "releaseKnob", 1.0f } }, 0 },
    { "LinkedRelease2MixMinimum", 2, { { "compKnob", 40.0f }, { "releaseKnob", 2.0f }, { "mixKnob", 1.0f } }, 1 },
    { "UnlinkedRelease3", 2, { { "compKnob", 40.0f }, { "releaseKnob", 3.0f }, { "stereolockPower", 0.0f } }, 4 },
    { "LinkedRelease4HalfMixBias", 2, { { "compKnob", 25.0f }, { "releaseKnob", 4.0f }, { "mixKnob", 50.0f }, { "biasKnob", 0.5f } }, 5 },
    { "MonoRelease5", 1, { { "compKnob", 35.0f }, { "releaseKnob", 5.0f }, { "kneeKnob", 60.0f } }, 2 },
    { "UnlinkedSidechainRelease6", 2, { { "compKnob", 45.0f }, { "releaseKnob", 6.0f }, { "stereolockPower", 0.0f }, { "sidechainPower", 1.0f }, { "sidegainKnob", 2.5f } }, 3 },
    { "MonoSidechainFullBiasInputGain", 1, { { "compKnob", 20.0f }, { "sidechainPower", 1.0f }, { "sidegainKnob", 4.0f }, { "biasKnob", 0.9f }, { "inputGainKnob", 6.0f } }, 0 },
    // With the side chain off its gain and filters change nothing.
    { "SidechainOffIgnoresItsControls", 2, { { "compKnob", 30.0f }, { "sidegainKnob", 3.0f }, { "lpfKnob", 800.0f }, { "hpfKnob", 400.0f } }, 0 },
    // At the ends of their ranges the side-chain filters are switched out.
    { "SidechainFiltersAtTheirLimits", 2, { { "compKnob", 30.0f }, { "sidechainPower", 1.0f }, { "lpfKnob", 20000.0f }, { "hpfKnob", 20.0f } }, 0 },
};

// Reads values back from the parameters, so defaults and any rounding by a parameter's range reach
// the reference too. The filter frequencies are not passed on: a case that sets them can match
// only if the chain's filters have no effect.
ReferenceChain::Settings referenceSettings (ChainHarness& h, int timeConstant)
{
    ReferenceChain::Settings s;
    s.timeConstant = timeConstant;
    s.stereoLink = h.raw ("stereolockPower") != 0.0f;
    s.comp = h.raw ("compKnob");
    s.knee = h.raw ("kneeKnob");
    s.mix = h.raw ("mixKnob");
    s.bias = h.raw ("biasKnob");
    s.sidechain = h.raw ("sidechainPower") != 0.0f;
    s.sideGain = h.raw ("sidegainKnob");
    s.inputGainDb = h.raw ("inputGainKnob");
    return s;
}

/** Silence long enough for the first-block fade-in, then the programme. */
juce::AudioBuffer<float> settledProgramme (int channels)
{
    const auto programme = ChainHarness::programme (channels, signalSamples, rate);
    juce::AudioBuffer<float> buffer (channels, settleSamples + signalSamples);
    buffer.clear();

    for (int c = 0; c < channels; ++c)
        buffer.copyFrom (c, settleSamples, programme, c, 0, signalSamples);

    return buffer;
}

class ChainReference : public ::testing::TestWithParam<ReferenceCase> {};
} // namespace

TEST_P (ChainReference, MatchesTheCompressorDrivenDirectly)
{
    const auto& c = GetParam();
    ChainHarness h ({ { "typeObutton", 1.0f } });
    h.set (c.settings);
    h.prepare (c.channels, blockSize, rate);

    const auto input = settledProgramme (c.channels);
    // The chain works in blocks of 256 while the reference below gets the whole buffer in one
    // call, so a result that depended on block boundaries would not match. The 25024 samples end
    // in a short block of 192.
    const auto output = h.process (input, blockSize);

    auto expected = input;
    ReferenceChain reference (referenceSettings (h, c.expectedTimeConstant), rate);
    reference.process (expected);

    // The programme must actually be compressed, or the comparison says little.
    ASSERT_GT (ChainHarness::maxDifference (input, expected, settleSamples), 1.0e-3f);
    // Compares from sample 0, so the silent lead-in has to match as well.
    EXPECT_LE (ChainHarness::maxDifference (output, expected), 1.0e-6f);
    EXPECT_FLOAT_EQ (h.vu(), reference.vu());
    EXPECT_EQ (h.latency(), 0);
}

INSTANTIATE_TEST_SUITE_P (Cases, ChainReference, ::testing::ValuesIn (referenceCases),
                          [] (const auto& info) { return std::string (info.param.name); });

namespace
{
struct FilterCase
{
    const char* name;
    float lowPassHz, highPassHz;
};

void PrintTo (const FilterCase& c, std::ostream* os) { *os << c.name; }

// Each case moves one control just off its limit and leaves the other on it, so a difference can
// be put down to a single filter.
const FilterCase filterCases[] = {
    { "LowPassJustBelowItsLimit", 19999.9f, 20.0f },
    { "HighPassJustAboveItsLimit", 20000.0f, 20.1f },
};

class SidechainFilterLimits : public ::testing::TestWithParam<FilterCase> {};
} // namespace

TEST_P (SidechainFilterLimits, SwitchInJustInsideTheirRange)
{
    const auto& c = GetParam();
    ChainHarness h ({ { "typeObutton", 1.0f }, { "compKnob", 30.0f }, { "sidechainPower", 1.0f },
                      { "lpfKnob", c.lowPassHz }, { "hpfKnob", c.highPassHz } });
    h.prepare (2, blockSize, rate);

    const auto input = settledProgramme (2);
    const auto output = h.process (input, blockSize);

    auto unfiltered = input;
    // The release knob stays at its default here, hence time constant 0.
    ReferenceChain reference (referenceSettings (h, 0), rate);
    reference.process (unfiltered);

    // The required difference is a thousand times the tolerance of the matching test above, so
    // rounding cannot satisfy it.
    EXPECT_GT (ChainHarness::maxDifference (output, unfiltered), 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Cases, SidechainFilterLimits, ::testing::ValuesIn (filterCases),
                          [] (const auto& info) { return std::string (info.param.name); });
