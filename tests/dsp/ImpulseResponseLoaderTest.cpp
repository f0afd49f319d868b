#include "ImpulseResponseLoader.h"
#include "TypeStageTestSupport.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Convolution = juce::dsp::Convolution;

struct Response
{
    const char* name;
    const char* data;
    int size;
    Convolution::Trim trim;
    Convolution::Normalise normalise;
};

const Response responses[] = {
    { "A", BinaryData::KESTRANE_A_wav, BinaryData::KESTRANE_A_wavSize, Convolution::Trim::no, Convolution::Normalise::no },
    { "B", BinaryData::KESTRANE_B_wav, BinaryData::KESTRANE_B_wavSize, Convolution::Trim::yes, Convolution::Normalise::yes },
    { "C", BinaryData::KESTRANE_C_wav, BinaryData::KESTRANE_C_wavSize, Convolution::Trim::yes, Convolution::Normalise::yes },
};

constexpr double referenceRate = 44100.0;

/** The response that JUCE's convolution has at the reference rate, read off
    as its answer to a unit impulse. */
juce::AudioBuffer<float> responseAtReferenceRate (const Response& r)
{
    constexpr int blockSize = 256;
    Convolution convolution;
    convolution.loadImpulseResponse (r.data, (size_t) r.size, Convolution::Stereo::no, r.trim, 0, r.normalise);
    convolution.prepare ({ referenceRate, (juce::uint32) blockSize, 1 });

    juce::AudioBuffer<float> buffer (1, 64 * blockSize);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        auto part = block.getSubBlock ((size_t) start, (size_t) blockSize);
        convolution.process (juce::dsp::ProcessContextReplacing<float> (part));
    }

    return buffer;
}

struct Case
{
    const Response* response;
    double rate;
};

class ImpulseResponseLoaderAtRate : public ::testing::TestWithParam<Case>
{
};

// The response for another rate has the same gain as the convolution's at the
// reference rate, from the bottom of the range to the lower of 18 kHz and 0.4
// of the rate.
TEST_P (ImpulseResponseLoaderAtRate, KeepsTheGainItHasAtTheReferenceRate)
{
    const auto& [response, rate] = GetParam();
    const ImpulseResponseLoader loader (response->data, (size_t) response->size, response->trim,
                                        response->normalise, referenceRate);
    ASSERT_TRUE (loader.hasResponse());

    const auto reference = responseAtReferenceRate (*response);
    const auto resampled = loader.makeResponseFor (rate);
    auto worst = 0.0, worstFrequency = 0.0;

    for (auto f = 20.0; f <= juce::jmin (18000.0, 0.4 * rate); f *= std::pow (2.0, 1.0 / 12.0))
    {
        const auto deviation = responseGainDb (resampled, 0, rate, f) - responseGainDb (reference, 0, referenceRate, f);

        if (std::abs (deviation) > std::abs (worst))
        {
            worst = deviation;
            worstFrequency = f;
        }
    }

    EXPECT_LT (std::abs (worst), 0.03) << "at " << worstFrequency << " Hz";
}

std::vector<Case> cases()
{
    std::vector<Case> table;

    for (const auto& response : responses)
        for (const auto rate : { 22050.0, 32000.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0 })
            table.push_back ({ &response, rate });

    return table;
}

INSTANTIATE_TEST_SUITE_P (Responses, ImpulseResponseLoaderAtRate, ::testing::ValuesIn (cases()),
                          [] (const auto& info)
                          {
                              return std::string (info.param.response->name) + "At"
                                   + std::to_string ((int) info.param.rate);
                          });

} // namespace
// The project's copy of JUCE reads the kernel table at its own spacing: at a
// ratio of 1 a sample comes through alone, and going up the gain at DC is 1.
TEST (WindowedSincInterpolator, PassesASampleThroughAtRatioOne)
{
    for (const auto speed : { 1.0, 0.5 })
    {
        std::vector<float> input (400, 0.0f), output (800, 0.0f);
        input[0] = 1.0f;
        juce::WindowedSincInterpolator interpolator;
        interpolator.process (speed, input.data(), output.data(), 700, 400, 0);

        const auto latency = juce::roundToInt (juce::WindowedSincInterpolator::getBaseLatency() / speed);
        auto sum = 0.0;

        for (int i = 0; i < 700; ++i)
            sum += output[(size_t) i];

        EXPECT_FLOAT_EQ (output[(size_t) latency], 1.0f) << speed;
        // One input sample later: a zero of the kernel.
        EXPECT_NEAR (output[(size_t) juce::roundToInt (latency + 1.0 / speed)], 0.0f, 1.0e-5f) << speed;
        EXPECT_NEAR (sum * speed, 1.0, 1.0e-4) << speed;
    }
}
