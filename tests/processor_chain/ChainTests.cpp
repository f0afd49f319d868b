/*
 * Drives the processor chain through ChainHarness and checks its output, latency report and VU
 * value. Most checks need no stored audio: they compare a render with its own input or with a
 * second harness run under settings that must give the same result, often bit for bit. Latency is
 * instead worked out from separately built oversamplers and TapeEngine units. Settings made before
 * prepare shape how the chain is built, while those made after it show what a running chain picks
 * up, so the order of set, prepare and process is part of what each test checks.
 */
#include "BufferChecks.h"
#include "ChainHarness.h"
#include "TapeEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// Settings under which the chain passes the programme unchanged: threshold
// 20 dB above full scale, bias and type stage off, all wet, no oversampling.
const ChainHarness::Settings transparent { { "compKnob", -10.0f }, { "typeObutton", 1.0f } };

// Pools the channels into one figure, dividing the sum of squares by samples times channels. Both
// counts must be above zero, or the division gives 0/0, and numSamples must not exceed the
// buffer's length. Summing in double keeps small squares from being lost in a long sum.
float rms (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    auto sum = 0.0;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < numSamples; ++i)
            sum += juce::square (static_cast<double> (buffer.getSample (c, i)));

    return static_cast<float> (std::sqrt (sum / (numSamples * buffer.getNumChannels())));
}

// With integer latency switched off in the last constructor argument, the result can be
// fractional. It is returned as a float so that callers can add a type unit's latency first and
// truncate the sum once. The factor is two to the power of stages, so 3 means eight times.
float oversamplerLatency (int stages)
{
    juce::dsp::Oversampling<float> reference (2, static_cast<size_t> (stages),
                                              juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    return reference.getLatencyInSamples();
}

// The unit is prepared before the oversampling index is set and the latency read, because its
// integer latency is worked out during preparation.
int typeUnitLatency (int type, int oversamplingIndex)
{
    TapeEngine unit (type, 0);
    unit.prepare (rate, blockSize);
    unit.setOversamplingIndex (oversamplingIndex);
    return unit.getLatencySamples();
}

// Writes all four switches on every call, so a letter missing from the string turns its switch
// off. "AC" gives A and C on, B and O off; an empty string turns everything off.
void selectType (ChainHarness& h, const std::string& switches)
{
    for (auto [letter, id] : { std::pair { 'A', "typeAbutton" }, { 'B', "typeBbutton" },
                               { 'C', "typeCbutton" }, { 'O', "typeObutton" } })
        h.set (id, switches.find (letter) != std::string::npos ? 1.0f : 0.0f);
}
} // namespace

//==============================================================================
class NullTest : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P (NullTest, TransparentSettingsPassTheProgrammeOnceTheGainsHaveSettled)
{
    const auto [channels, linked] = GetParam();
    ChainHarness h (transparent);
    h.set ("stereolockPower", linked ? 1.0f : 0.0f);
    h.prepare (channels, blockSize, rate);

    const auto input = ChainHarness::programme (channels, 24000, rate);
    const auto output = h.process (input, blockSize);

    // The comparison starts at sample 12000, or 0.25 s. The three 0.02 s gain ramps take 3 x 960 =
    // 2880 samples at most, so none of the fade-in is measured.
    EXPECT_LE (ChainHarness::maxDifference (input, output, 12000), 2.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (Layouts, NullTest,
                          ::testing::Values (std::pair { 1, true }, std::pair { 2, true }, std::pair { 2, false }));

//==============================================================================
TEST (ChainLifecycle, UnpreparedBlocksAreLeftExactlyAsTheyCame)
{
    // A compressor setting that would alter the programme, so a block that was processed by
    // mistake could not come back bit-identical.
    ChainHarness h ({ { "compKnob", 40.0f } });
    const auto input = ChainHarness::programme (2, blockSize, rate);

    EXPECT_TRUE (bitIdentical (h.process (input, blockSize), input));
    EXPECT_EQ (h.latency(), 0);
    EXPECT_EQ (h.vu(), 0.0f);

    // One oversampling stage gives a latency above zero. Without it, the later check that the
    // report survives releaseResources would only compare zero with zero.
    h.set ("os", 1.0f);
    h.prepare (2, blockSize, rate);
    h.process (input, blockSize);
    const auto latency = h.latency();
    const auto vu = h.vu();
    ASSERT_GT (latency, 0);
    ASSERT_GT (vu, 0.0f);

    // Releasing stops the processing but must not clear the reports: latency and VU keep the
    // values of the last processed block.
    h.processor.releaseResources();
    EXPECT_TRUE (bitIdentical (h.process (input, blockSize), input));
    EXPECT_EQ (h.latency(), latency);
    EXPECT_EQ (h.vu(), vu);
}

TEST (ChainLifecycle, OnlyTheFirstPrepareFadesTheGainsIn)
{
    ChainHarness h (transparent);
    h.prepare (2, blockSize, rate);
    // A 0.02 s ramp lasts 960 samples, so at sample 96 each has reached 0.1 and the three in
    // series give 0.1 cubed, or 0.001. The limit of 0.01 on the first 96 samples leaves a factor
    // of ten to spare.
    const auto input = ChainHarness::programme (2, 24000, rate);
    const auto first = h.process (input, blockSize);

    // Three 0.02 s ramps from zero in series: about a thousandth of the level
    // over the first 2 ms, full level after the ramps.
    EXPECT_LT (rms (first, 96), 0.01f * rms (input, 96));
    EXPECT_LE (ChainHarness::maxDifference (input, first, 12000), 2.0e-6f);

    // Prepares the same instance again. The comparison below now covers the block from its first
    // sample, so a fade restarted by this call would fail it.
    h.prepare (2, blockSize, rate);
    EXPECT_LE (ChainHarness::maxDifference (input, h.process (input, blockSize)), 2.0e-6f);
}

//==============================================================================
TEST (ChainLatency, FollowsTheOversamplerAndTheSelectedTypeUnit)
{
    for (int os = 0; os <= 3; ++os)
    {
        // A new harness for each setting, since the main oversampler takes up a changed "os" only
        // at prepare. The types below are switched on the running chain, which has to update its
        // report while processing.
        ChainHarness h ({ { "os", static_cast<float> (os) } });
        h.prepare (2, blockSize, rate);
        const auto input = ChainHarness::programme (2, blockSize, rate);

        for (const auto* type : { "O", "A", "B", "C" })
        {
            SCOPED_TRACE (std::string ("os ") + std::to_string (os) + ", type " + type);
            selectType (h, type);
            h.process (input, blockSize);

            // With O on, the type stage is bypassed and only the main oversampler counts.
            // Otherwise the letter becomes the unit's index, A to C giving 0 to 2, and the two
            // latencies are added as floats before the cast drops the fraction.
            const auto expected = type[0] == 'O'
                                    ? static_cast<int> (oversamplerLatency (os))
                                    : static_cast<int> (oversamplerLatency (os)
                                                        + static_cast<float> (typeUnitLatency (type[0] - 'A', os)));
            EXPECT_EQ (h.latency(), expected);

            // An absolute check beside the relative one: without oversampling or a type unit, the
            // report must be exactly zero, whatever the reference objects say.
            if (os == 0 && type[0] == 'O')
            {
                EXPECT_EQ (h.latency(), 0);
            }
        }
    }
}

TEST (ChainLatency, OversamplingChangeReachesTheTypeStageAtOnceAndTheChainAtTheNextPrepare)
{
    ChainHarness changed ({ { "os", 1.0f }, { "typeObutton", 1.0f }, { "compKnob", 40.0f } });
    ChainHarness unchanged ({ { "os", 1.0f }, { "typeObutton", 1.0f }, { "compKnob", 40.0f } });
    changed.prepare (2, blockSize, rate);
    unchanged.prepare (2, blockSize, rate);
    changed.set ("os", 3.0f);

    const auto input = ChainHarness::programme (2, 4 * blockSize, rate);
    // The type stage is bypassed here, so only the main oversampler could make the outputs differ.
    // It still runs with the one stage it was prepared with, although "os" already reads 3.
    EXPECT_TRUE (bitIdentical (changed.process (input, blockSize), unchanged.process (input, blockSize)));
    EXPECT_EQ (changed.latency(), static_cast<int> (oversamplerLatency (1)));

    // Letting the type stage in shows both rules in one number: the main oversampler still
    // contributes its one-stage latency, while type A's unit already uses index 3.
    changed.set ("typeObutton", 0.0f);
    changed.process (input, blockSize);
    EXPECT_EQ (changed.latency(),
               static_cast<int> (oversamplerLatency (1) + static_cast<float> (typeUnitLatency (0, 3))));

    // Bypassing the type stage again leaves the main oversampler alone in the report, which shows
    // that the second prepare rebuilt it with three stages.
    changed.set ("typeObutton", 1.0f);
    changed.prepare (2, blockSize, rate);
    changed.process (input, blockSize);
    EXPECT_EQ (changed.latency(), static_cast<int> (oversamplerLatency (3)));
}

//==============================================================================
namespace
{
// Each string holds the switches for one block, in the form selectType reads. A case needs exactly
// three entries, because singleTypeOutput renders three blocks to compare with.
struct TypeCase
{
    const char* name;
    std::vector<std::string> switchesPerBlock;
    const char* equivalentType;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo (const TypeCase& c, std::ostream* os) { *os << c.name; }

const TypeCase typeCases[] = {
    { "AWinsOverC", { "AC", "AC", "AC" }, "A" },
    { "BWinsOverC", { "BC", "BC", "BC" }, "B" },
    { "AWinsOverBAndC", { "ABC", "ABC", "ABC" }, "A" },
    { "OBypassesTheSelectedType", { "OB", "OB", "OB" }, "O" },
    { "NoSwitchFromTheStartKeepsTypeA", { "", "", "" }, "A" },
    { "NoSwitchKeepsTheLastType", { "C", "", "" }, "C" },
};

juce::AudioBuffer<float> runTypes (const std::vector<std::string>& switchesPerBlock)
{
    ChainHarness h ({ { "compKnob", 30.0f } });
    // The first block's switches are set before prepare as well, so the chain never sees another
    // selection that it could keep.
    selectType (h, switchesPerBlock.front());
    h.prepare (2, blockSize, rate);

    auto buffer = ChainHarness::programme (2, blockSize * static_cast<int> (switchesPerBlock.size()), rate);

    for (size_t block = 0; block < switchesPerBlock.size(); ++block)
    {
        selectType (h, switchesPerBlock[block]);
        // A view into the large buffer that owns no samples, so run writes its result straight
        // into the buffer that is returned. Block 2, for example, starts at sample 1024.
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), 2,
                                        static_cast<int> (block) * blockSize, blockSize);
        h.run (piece, blockSize);
    }

    return buffer;
}

// Renders each type once and keeps the result for later cases. Returning a reference is sound
// because std::map does not move its elements on insertion; DifferBetweenTypes holds two such
// references in one expression.
const juce::AudioBuffer<float>& singleTypeOutput (const std::string& type)
{
    static std::map<std::string, juce::AudioBuffer<float>> outputs;

    if (outputs.count (type) == 0)
        outputs[type] = runTypes ({ type, type, type });

    return outputs[type];
}

class TypeSelection : public ::testing::TestWithParam<TypeCase> {};
} // namespace

// Gives the selection tests their meaning: if two types sounded alike, a wrong choice between them
// would still compare as equal. All six pairs must differ by more than 0.001 somewhere.
TEST (TypeSelectionOutputs, DifferBetweenTypes)
{
    const std::string types[] = { "A", "B", "C", "O" };

    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            EXPECT_GT (ChainHarness::maxDifference (singleTypeOutput (types[i]), singleTypeOutput (types[j])), 1.0e-3f)
                << types[i] << " against " << types[j];
}

TEST_P (TypeSelection, FollowsThePriorityAndKeepsTheLastType)
{
    const auto& c = GetParam();
    EXPECT_TRUE (bitIdentical (runTypes (c.switchesPerBlock), singleTypeOutput (c.equivalentType)));
}

INSTANTIATE_TEST_SUITE_P (Cases, TypeSelection, ::testing::ValuesIn (typeCases),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
namespace
{
struct OversizeCase
{
    const char* name;
    float os;
    bool typeO;
};

void PrintTo (const OversizeCase& c, std::ostream* os) { *os << c.name; }

const OversizeCase oversizeCases[] = {
    { "Off", 0.0f, true },
    { "EightTimesTypeO", 3.0f, true },
    { "EightTimesTypeA", 3.0f, false },
};

class OversizedBlocks : public ::testing::TestWithParam<OversizeCase> {};
} // namespace

TEST_P (OversizedBlocks, AreProcessedAsConsecutiveBlocksOfThePreparedSize)
{
    const auto& c = GetParam();
    constexpr int prepared = 64, sent = 200;
    // The compressor and a bias of 0.4 make the result depend on level and on past samples, so a
    // block split in the wrong place or a skipped remainder can show in the output.
    const ChainHarness::Settings settings { { "os", c.os }, { "typeObutton", c.typeO ? 1.0f : 0.0f },
                                            { "compKnob", 40.0f }, { "biasKnob", 0.4f } };
    ChainHarness oversized (settings), conforming (settings);
    oversized.prepare (2, prepared, rate);
    conforming.prepare (2, prepared, rate);

    const auto input = ChainHarness::programme (2, 5 * sent, rate);
    const auto expected = [&]
    {
        // What a conforming host sends instead: 64, 64, 64 and 8 samples.
        auto buffer = input;

        // The split starts afresh at every 200 samples. Cutting all 1000 samples into 64s would
        // put a boundary at 256 instead of at 200 and would not match what the oversized harness
        // receives.
        for (int start = 0; start < buffer.getNumSamples(); start += sent)
        {
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, sent);
            conforming.run (block, prepared);
        }

        return buffer;
    }();

    EXPECT_TRUE (bitIdentical (oversized.process (input, sent), expected));
    EXPECT_EQ (oversized.latency(), conforming.latency());
    EXPECT_EQ (oversized.vu(), conforming.vu());
}

INSTANTIATE_TEST_SUITE_P (Cases, OversizedBlocks, ::testing::ValuesIn (oversizeCases),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
namespace
{
// The chain is prepared for preparedChannels, the bus layout is then changed if layoutChannels
// differs, and the blocks carry bufferChannels. The last must not be smaller than the first, since
// the test copies that many channels from the input.
struct ChannelCase
{
    const char* name;
    int preparedChannels, layoutChannels, bufferChannels;
};

void PrintTo (const ChannelCase& c, std::ostream* os) { *os << c.name; }

const ChannelCase channelCases[] = {
    { "MonoPreparedStereoBuffer", 1, 1, 2 },
    { "StereoPreparedFourChannelBuffer", 2, 2, 4 },
    { "MonoPreparedThenStereoLayout", 1, 2, 2 },
};

class ExtraChannels : public ::testing::TestWithParam<ChannelCase> {};
} // namespace

TEST_P (ExtraChannels, BeyondThePreparedCountPassThroughUntouched)
{
    const auto& c = GetParam();
    const ChainHarness::Settings settings { { "os", 2.0f }, { "compKnob", 40.0f } };
    ChainHarness h (settings), reference (settings);
    h.prepare (c.preparedChannels, blockSize, rate);
    reference.prepare (c.preparedChannels, blockSize, rate);

    // The layout changes after prepare and no second prepare follows, so the chain must go by the
    // channel count it was prepared for, not by the current layout.
    if (c.layoutChannels != c.preparedChannels)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (c.layoutChannels));
        layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (c.layoutChannels));
        ASSERT_TRUE (h.processor.setBusesLayout (layout));
    }

    const auto input = ChainHarness::programme (c.bufferChannels, 4 * blockSize, rate);
    const auto output = h.process (input, blockSize);

    // The reference gets only the prepared channels, so any influence of an extra channel on the
    // compressor would show as a difference.
    juce::AudioBuffer<float> preparedPart (c.preparedChannels, input.getNumSamples());
    for (int ch = 0; ch < c.preparedChannels; ++ch)
        preparedPart.copyFrom (ch, 0, input, ch, 0, input.getNumSamples());
    const auto expected = reference.process (preparedPart, blockSize);

    for (int ch = 0; ch < c.bufferChannels; ++ch)
    {
        // With two channels prepared and four sent, channels 0 and 1 must match the reference and
        // 2 and 3 the input. The input is compared at the same positions, so the extra channels
        // must not be delayed by the oversampler's latency either.
        const auto& source = ch < c.preparedChannels ? expected : input;
        EXPECT_EQ (0, std::memcmp (output.getReadPointer (ch), source.getReadPointer (ch),
                                   sizeof (float) * static_cast<size_t> (input.getNumSamples())))
            << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, ExtraChannels, ::testing::ValuesIn (channelCases),
                          [] (const auto& info) { return std::string (info.param.name); });
