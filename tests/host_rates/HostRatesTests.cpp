#include "RenderTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace
{
// A loud 1 kHz sine, the level at which a voicing's loss is heard: what the
// type stage takes from it must not depend on the session's rate.
constexpr double sineSeconds = 0.3;
constexpr double settleSeconds = 0.1; // at the start, not measured
constexpr float sinePeak = 0.70794578f; // -6 dBFS
constexpr double sineFrequency = 1000.0;

// The rate the voicings were made at, which every other rate must match.
constexpr double referenceRate = 44100.0;
constexpr double toleranceDb = 0.25;

juce::AudioBuffer<float> makeSine (double rate)
{
    juce::AudioBuffer<float> sine (1, juce::roundToInt (sineSeconds * rate));

    for (int i = 0; i < sine.getNumSamples(); ++i)
        sine.setSample (0, i, sinePeak * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi
                                                                        * sineFrequency * i / rate)));

    return sine;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double rate)
{
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());

    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 1, 32, {}, 0));

    if (writer == nullptr)
        return false;

    stream.release();
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::AudioBuffer<float> buffer;
    juce::WavAudioFormat wav;

    if (auto stream = file.createInputStream())
        if (std::unique_ptr<juce::AudioFormatReader> reader { wav.createReaderFor (stream.release(), true) })
        {
            buffer.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
            reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        }

    return buffer;
}

/** The settled RMS level in dB of the sine rendered through the bundle at
    rate, or nothing when the render failed. */
std::optional<double> sineLevelDb (double rate, const juce::StringArray& settings)
{
    const juce::TemporaryFile in (".wav"), out (".wav");

    if (! writeWav (in.getFile(), makeSine (rate), rate))
        return {};

    juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(), "--in", in.getFile().getFullPathName(),
                                  "--block", "512", "--out", out.getFile().getFullPathName() };

    for (const auto& setting : settings)
        arguments.addArray ({ "--set", setting });

    if (RenderTool::run (arguments).exitCode != 0)
        return {};

    const auto output = readWav (out.getFile());
    const auto first = juce::roundToInt (settleSeconds * rate);

    if (output.getNumSamples() <= first)
        return {};

    return juce::Decibels::gainToDecibels (
        static_cast<double> (output.getRMSLevel (0, first, output.getNumSamples() - first)), -200.0);
}

struct Voicing
{
    const char* type;
    const char* oversampling;
};

std::vector<Voicing> voicings()
{
    std::vector<Voicing> table;

#if OSTERLIND_HOST_RATES_REDUCED
    for (const auto* os : { "off", "8x" })
#else
    for (const auto* os : { "off", "2x", "4x", "8x" })
#endif
        for (const auto* type : { "A", "B", "C" })
            table.push_back ({ type, os });

    return table;
}

std::vector<double> rates()
{
#if OSTERLIND_HOST_RATES_REDUCED
    return { 22050.0, 48000.0, 96000.0, 384000.0 };
#else
    return { 22050.0, 32000.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0 };
#endif
}

juce::StringArray settingsOf (const Voicing& voicing)
{
    return { "Type A=Off", "Type B=Off", "Type C=Off", juce::String ("Type ") + voicing.type + "=On",
             juce::String ("OverSampling=") + voicing.oversampling };
}

class HostRates : public ::testing::TestWithParam<Voicing>
{
};

// Every rate against the rate the voicings were made at: the same settings
// must take the same level from a loud sine. (Each voicing's impulse response
// is normalised by its energy, which grows with the number of samples, or
// scaled by the ratio of the rates; either was off by decibels per doubling.)
TEST_P (HostRates, TakeTheSameLevelFromALoudSineAtEveryRate)
{
    const auto settings = settingsOf (GetParam());
    const auto reference = sineLevelDb (referenceRate, settings);
    ASSERT_TRUE (reference.has_value());

    for (const auto rate : rates())
    {
        const auto level = sineLevelDb (rate, settings);
        ASSERT_TRUE (level.has_value()) << rate << " Hz";
        EXPECT_NEAR (*level, *reference, toleranceDb) << rate << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (Voicings, HostRates, ::testing::ValuesIn (voicings()),
                          [] (const auto& info)
                          {
                              return std::string ("Type") + info.param.type + "Oversampling" + info.param.oversampling;
                          });
} // namespace
