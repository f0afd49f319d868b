#include "TapeEngine.h"
#include "VoicingRateConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int maximumBlockSize = 512;

// Host blocks of every kind: whole, tiny (some bring no sample at the voicing
// rate), and lengths that share no factor with either rate.
constexpr int blockLengths[] = { 512, 1, 7, 300, 64, 0, 511, 2 };

/** Tones well inside the band at every rate, at -12 dBFS each. */
double tonesAt (double time)
{
    constexpr double frequencies[] = { 97.0, 1003.0, 6007.0 };
    auto sum = 0.0;

    for (const auto f : frequencies)
        sum += 0.25 * std::sin (juce::MathConstants<double>::twoPi * f * time);

    return sum;
}

struct RoundTrip
{
    std::vector<float> output;
    long voicingSamples = 0;
};

/** The tones at hostRate, to the voicing rate and straight back, in blocks
    of the lengths above. */
RoundTrip roundTrip (VoicingRateConverter& converter, double hostRate, int numSamples)
{
    std::vector<float> left ((size_t) numSamples), right ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        left[(size_t) i] = static_cast<float> (tonesAt (i / hostRate));
        right[(size_t) i] = -left[(size_t) i];
    }

    juce::AudioBuffer<float> voicing (2, converter.getMaximumVoicingBlock());
    RoundTrip result;
    auto block = 0;

    for (int start = 0; start < numSamples; ++block)
    {
        const auto length = juce::jmin (blockLengths[block % std::size (blockLengths)], numSamples - start);
        float* host[] = { left.data() + start, right.data() + start };

        const auto produced = converter.toVoicingRate (host, 2, length, voicing.getArrayOfWritePointers());
        converter.fromVoicingRate (voicing.getArrayOfReadPointers(), 2, produced, host, length);

        result.voicingSamples += produced;
        start += length;
    }

    // The second channel went through as the first, upside down.
    for (int i = 0; i < numSamples; ++i)
        EXPECT_EQ (right[(size_t) i], -left[(size_t) i]) << i;

    result.output = left;
    return result;
}

class VoicingRateConverterAtRate : public ::testing::TestWithParam<double>
{
};

// What comes back is what went in, delayed by the figure the converter
// states, to within the converters' own ripple; and what runs in between runs
// at the voicing rate.
TEST_P (VoicingRateConverterAtRate, GivesBackTheInputDelayedByItsStatedDelay)
{
    const auto hostRate = GetParam();
    VoicingRateConverter converter;
    converter.prepare (hostRate, TapeEngine::voicingRate, maximumBlockSize);
    ASSERT_TRUE (converter.isActive());

    const auto numSamples = static_cast<int> (hostRate / 2);
    const auto trip = roundTrip (converter, hostRate, numSamples);
    const auto delay = converter.getDelayInHostSamples();

    auto largestError = 0.0;

    for (int i = static_cast<int> (delay) + 64; i < numSamples; ++i)
        largestError = juce::jmax (largestError,
                                   std::abs (trip.output[(size_t) i] - tonesAt ((i - delay) / hostRate)));

    // The converters' ripple at the widest ratios, a few hundredths of a dB
    // on these tones; a delay a tenth of a sample off would be several times
    // this at 48 kHz.
    EXPECT_LT (largestError, 3.0e-3) << "delay " << delay;

    const auto expectedVoicingSamples = numSamples * TapeEngine::voicingRate / hostRate;
    EXPECT_NEAR (static_cast<double> (trip.voicingSamples), expectedVoicingSamples, 120.0);
}

// A converter reset in mid-stream starts again exactly as a new one does.
TEST_P (VoicingRateConverterAtRate, AfterAResetActsAsNew)
{
    const auto hostRate = GetParam();
    VoicingRateConverter used, fresh;
    used.prepare (hostRate, TapeEngine::voicingRate, maximumBlockSize);
    fresh.prepare (hostRate, TapeEngine::voicingRate, maximumBlockSize);

    roundTrip (used, hostRate, 3000);
    used.reset();

    EXPECT_EQ (roundTrip (used, hostRate, 4000).output, roundTrip (fresh, hostRate, 4000).output);
}

INSTANTIATE_TEST_SUITE_P (HostRates, VoicingRateConverterAtRate,
                          ::testing::Values (22050.0, 32000.0, 48000.0, 96000.0, 192000.0, 384000.0),
                          [] (const auto& info) { return std::to_string (static_cast<int> (info.param)) + "Hz"; });

TEST (VoicingRateConverter, AtTheVoicingRateIsInactiveAndAddsNoDelay)
{
    VoicingRateConverter converter;
    converter.prepare (48000.0, TapeEngine::voicingRate, maximumBlockSize);
    converter.prepare (TapeEngine::voicingRate, TapeEngine::voicingRate, maximumBlockSize);

    EXPECT_FALSE (converter.isActive());
    EXPECT_EQ (converter.getDelayInHostSamples(), 0.0);
    EXPECT_EQ (converter.getMaximumVoicingBlock(), maximumBlockSize);
}
} // namespace
