#include "RenderTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace
{
// The programme: loud sines one after the other, at -6 dBFS, the level at
// which a voicing is heard. Each tone's gain (its output's component at its
// frequency over its input's) traces the voicing's tone; the 1 kHz tone's RMS
// level is what the voicing takes from a loud signal.
constexpr double toneSeconds = 0.12;
constexpr double analysisSeconds = 0.06; // the end of each tone, once settled
constexpr double sinePeak = 0.70794578; // -6 dBFS
constexpr double levelFrequency = 1000.0;
constexpr double toneFrequencies[] = { 30.0, 60.0, 100.0, 300.0, 1000.0, 3000.0, 6000.0, 10000.0, 15000.0, 18000.0 };

// The rate the voicings were made at, which every other rate must match.
constexpr double referenceRate = 44100.0;
constexpr double toleranceDb = 0.25;

/** The tones played at rate: all of them at the reference rate, which the
    others are held against, and up to 0.4 of any other rate. */
std::vector<double> tonesAt (double rate)
{
    std::vector<double> tones;

    for (const auto f : toneFrequencies)
        if (rate == referenceRate || f <= 0.4 * rate)
            tones.push_back (f);

    return tones;
}

/** The highest tone checked for an oversampling factor. The tape model runs
    at the host rate times the factor, and its discretisation shapes the top
    octaves by itself: at the reference rate without oversampling the model
    gives a 15 kHz tone 2.5 dB more than a model run far faster does. Where
    it runs at eight times the checked band or more, it agrees with itself at
    every rate (within 0.1 dB at 1 kHz and 0.2 dB at 18 kHz). */
double highestCheckedTone (int factor)
{
    return referenceRate * factor / 8.0;
}

juce::AudioBuffer<float> makeTones (double rate)
{
    const auto tones = tonesAt (rate);
    const auto toneLength = juce::roundToInt (toneSeconds * rate);
    juce::AudioBuffer<float> programme (1, toneLength * static_cast<int> (tones.size()));

    for (size_t t = 0; t < tones.size(); ++t)
        for (int i = 0; i < toneLength; ++i)
            programme.setSample (0, (int) t * toneLength + i,
                                 static_cast<float> (sinePeak * std::sin (juce::MathConstants<double>::twoPi
                                                                          * tones[t] * i / rate)));

    return programme;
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

/** What the bundle makes of the tones at one rate. */
struct ToneResponse
{
    std::map<double, double> gainDb; // per tone frequency
    double levelDb = 0.0;            // the 1 kHz tone's RMS level
};

/** The component at frequency of a stretch of samples, Hann-windowed. */
std::complex<double> componentAt (const float* samples, int length, double frequency, double rate)
{
    const auto step = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / rate);
    std::complex<double> phasor (1.0), sum;

    for (int i = 0; i < length; ++i)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / length);
        sum += window * static_cast<double> (samples[i]) * phasor;
        phasor *= step;
    }

    return sum;
}

/** The tones rendered through the bundle at rate, or nothing when the
    render failed. */
std::optional<ToneResponse> renderTones (double rate, const juce::StringArray& settings)
{
    const juce::TemporaryFile in (".wav"), out (".wav");
    const auto input = makeTones (rate);

    if (! writeWav (in.getFile(), input, rate))
        return {};

    juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(), "--in", in.getFile().getFullPathName(),
                                  "--block", "512", "--out", out.getFile().getFullPathName() };

    for (const auto& setting : settings)
        arguments.addArray ({ "--set", setting });

    if (RenderTool::run (arguments).exitCode != 0)
        return {};

    const auto output = readWav (out.getFile());

    if (output.getNumSamples() != input.getNumSamples())
        return {};

    ToneResponse response;
    const auto tones = tonesAt (rate);
    const auto toneLength = juce::roundToInt (toneSeconds * rate);
    const auto length = juce::roundToInt (analysisSeconds * rate);

    for (size_t t = 0; t < tones.size(); ++t)
    {
        const auto start = (int) (t + 1) * toneLength - length;
        const auto x = componentAt (input.getReadPointer (0, start), length, tones[t], rate);
        const auto y = componentAt (output.getReadPointer (0, start), length, tones[t], rate);
        response.gainDb[tones[t]] = juce::Decibels::gainToDecibels (std::abs (y / x), -200.0);

        if (tones[t] == levelFrequency)
            response.levelDb = juce::Decibels::gainToDecibels (
                static_cast<double> (output.getRMSLevel (0, start, length)), -200.0);
    }

    return response;
}

struct Voicing
{
    const char* type;
    const char* oversampling;
    int factor;
};

std::vector<Voicing> voicings()
{
    std::vector<Voicing> table;

#if OSTERLIND_HOST_RATES_REDUCED
    const std::pair<const char*, int> settings[] = { { "off", 1 }, { "8x", 8 } };
#else
    const std::pair<const char*, int> settings[] = { { "off", 1 }, { "2x", 2 }, { "4x", 4 }, { "8x", 8 } };
#endif

    for (const auto& [os, factor] : settings)
        for (const auto* type : { "A", "B", "C" })
            table.push_back ({ type, os, factor });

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
// must give the same tone and take the same level from a loud sine. (The
// impulse responses were normalised by an energy that grows with the number
// of samples, or scaled by the ratio of the rates after a resampler that lost
// some; and the shelf and high-pass a few hertz from DC lost their poles to
// float precision at high rates.)
TEST_P (HostRates, SoundTheSameAtEveryRate)
{
    const auto& voicing = GetParam();
    const auto settings = settingsOf (voicing);
    const auto reference = renderTones (referenceRate, settings);
    ASSERT_TRUE (reference.has_value());

    for (const auto rate : rates())
    {
        const auto response = renderTones (rate, settings);
        ASSERT_TRUE (response.has_value()) << rate << " Hz";

        for (const auto& [frequency, gain] : response->gainDb)
        {
            if (frequency <= highestCheckedTone (voicing.factor))
            {
                EXPECT_NEAR (gain, reference->gainDb.at (frequency), toleranceDb)
                    << frequency << " Hz tone at " << rate << " Hz";
            }
        }

        EXPECT_NEAR (response->levelDb, reference->levelDb, toleranceDb) << "1 kHz level at " << rate << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (Voicings, HostRates, ::testing::ValuesIn (voicings()),
                          [] (const auto& info)
                          {
                              return std::string ("Type") + info.param.type + "Oversampling" + info.param.oversampling;
                          });
} // namespace
