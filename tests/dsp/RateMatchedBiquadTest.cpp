#include "RateMatchedBiquad.h"
#include "TypeStageTestSupport.h"

#include <gtest/gtest.h>


namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;

constexpr double designRate = 44100.0;
constexpr int blockSize = 512;

struct Design
{
    const char* name;
    Coefficients::Ptr (*make)();
};

// The type stage's two filters whose poles sit a few hertz from DC.
const Design designs[] = {
    { "LowShelf", [] { return Coefficients::makeLowShelf (designRate, 25.0f, 0.70710677f, 0.063095726f); } },
    { "HighPass", [] { return Coefficients::makeHighPass (designRate, 10.0f); } },
};

/** Both channels of the buffer through the filter, block by block. */
void runThrough (RateMatchedBiquad& filter, juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> block (buffer);

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        auto part = block.getSubBlock ((size_t) start, (size_t) juce::jmin (blockSize, buffer.getNumSamples() - start));
        filter.process (juce::dsp::ProcessContextReplacing<float> (part));
    }
}

struct Case
{
    const Design* design;
    double rate;
};

class RateMatchedBiquadAtRate : public ::testing::TestWithParam<Case>
{
};

// At any rate the filter has the gain that its float design has at the design
// rate, on every channel, from 20 Hz to the lower of 18 kHz and 0.4 of the rate.
TEST_P (RateMatchedBiquadAtRate, SoundsAsTheDesignDoesAtItsOwnRate)
{
    const auto& [design, rate] = GetParam();
    const auto coefficients = design->make();
    RateMatchedBiquad filter;
    filter.prepare ({ rate, (juce::uint32) blockSize, 2 }, *coefficients, designRate);

    // Long enough for a 10 Hz pole to die away.
    juce::AudioBuffer<float> response (2, juce::roundToInt (0.6 * rate));
    response.clear();
    response.setSample (0, 0, 1.0f);
    response.setSample (1, 0, 1.0f);
    runThrough (filter, response);

    for (auto f = 20.0; f <= juce::jmin (18000.0, 0.4 * rate); f *= std::pow (2.0, 1.0 / 6.0))
    {
        const auto expected = juce::Decibels::gainToDecibels (coefficients->getMagnitudeForFrequency (f, designRate));
        EXPECT_NEAR (responseGainDb (response, 0, rate, f), expected, 0.005) << f << " Hz";
        EXPECT_NEAR (responseGainDb (response, 1, rate, f), expected, 0.005) << f << " Hz";
    }
}

std::vector<Case> cases()
{
    std::vector<Case> table;

    for (const auto& design : designs)
        for (const auto rate : { 22050.0, 48000.0, 96000.0, 192000.0, 384000.0 })
            table.push_back ({ &design, rate });

    return table;
}

INSTANTIATE_TEST_SUITE_P (Designs, RateMatchedBiquadAtRate, ::testing::ValuesIn (cases()),
                          [] (const auto& info)
                          {
                              return std::string (info.param.design->name) + "At" + std::to_string ((int) info.param.rate);
                          });

// At the design rate it is JUCE's float filter with the design itself, to
// the last bit, as the type stage always had it.
TEST (RateMatchedBiquad, IsJucesFilterAtTheDesignRate)
{
    for (const auto& design : designs)
    {
        const auto coefficients = design.make();
        RateMatchedBiquad filter;
        filter.prepare ({ designRate, (juce::uint32) blockSize, 2 }, *coefficients, designRate);

        juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, Coefficients> juceFilter;
        *juceFilter.state = *coefficients;
        juceFilter.prepare ({ designRate, (juce::uint32) blockSize, 2 });

        auto programme = makeProgramme (2, 8 * blockSize, 3);
        auto expected = programme;
        runThrough (filter, programme);

        juce::dsp::AudioBlock<float> block (expected);
        for (int start = 0; start < expected.getNumSamples(); start += blockSize)
        {
            auto part = block.getSubBlock ((size_t) start, (size_t) blockSize);
            juceFilter.process (juce::dsp::ProcessContextReplacing<float> (part));
        }

        EXPECT_EQ (maxAbsDifference (programme, 0, expected, 0), 0.0f) << design.name;
        EXPECT_EQ (maxAbsDifference (programme, 1, expected, 1), 0.0f) << design.name;
    }
}
} // namespace
