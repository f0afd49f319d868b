#include "RenderTool.h"

#include <gtest/gtest.h>

#include <fftw3.h>

#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <optional>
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

/** The tool's arguments for a render of in to out with these settings. */
juce::StringArray renderArguments (const juce::File& in, const juce::File& out, const juce::StringArray& settings)
{
    juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(), "--in", in.getFullPathName(),
                                  "--block", "512", "--out", out.getFullPathName() };

    for (const auto& setting : settings)
        arguments.addArray ({ "--set", setting });

    return arguments;
}

/** The tones rendered through the bundle at rate, or nothing when the
    render failed. */
std::optional<ToneResponse> renderTones (double rate, const juce::StringArray& settings)
{
    const juce::TemporaryFile in (".wav"), out (".wav");
    const auto input = makeTones (rate);

    if (! writeWav (in.getFile(), input, rate))
        return {};

    const auto arguments = renderArguments (in.getFile(), out.getFile(), settings);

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

/** The latency the tool reported in its summary, or -1. */
int latencyOf (const RenderTool::Run& run)
{
    const auto text = run.standardError.fromFirstOccurrenceOf ("latency ", false, false);
    return text.isEmpty() ? -1 : text.getIntValue();
}

// Quiet noise, where the chain is as good as linear: its transfer function,
// estimated from input and output, is the voicing's small-signal tone.
constexpr double noiseSeconds = 6.0;
constexpr double noiseSettleSeconds = 0.25;
constexpr double noiseRms = 0.01; // -40 dBFS
constexpr double noiseFrequencies[] = { 30.0, 60.0, 100.0, 300.0, 1000.0, 3000.0, 6000.0, 10000.0, 15000.0, 18000.0 };

/** Noise at -40 dBFS RMS, white up to bandLimit and silent above, and the
    same signal at every rate: a random-phase multisine on the grid of
    1/noiseSeconds Hz, whose components and phases do not depend on the rate.
    The tape model then meets the same material at every rate, not only
    material of the same statistics; one realisation of noise against
    another moves the estimate at 30 Hz by as much as the tolerance. */
juce::AudioBuffer<float> makeNoise (double rate, double bandLimit)
{
    const auto length = juce::roundToInt (noiseSeconds * rate);
    const auto bins = length / 2 + 1;
    auto* spectrum = fftw_alloc_complex (static_cast<size_t> (bins));
    auto* samples = fftw_alloc_real (static_cast<size_t> (length));
    const auto plan = fftw_plan_dft_c2r_1d (length, spectrum, samples, FFTW_ESTIMATE);
    juce::Random random (18);

    for (int k = 0; k < bins; ++k)
    {
        // Drawn for every component up to the limit in the same order, so
        // component k has the same phase whatever the rate.
        const auto inBand = k > 0 && k / noiseSeconds <= bandLimit && k < length / 2;
        const auto phase = inBand ? juce::MathConstants<double>::twoPi * random.nextDouble() : 0.0;
        spectrum[k][0] = inBand ? std::cos (phase) : 0.0;
        spectrum[k][1] = inBand ? std::sin (phase) : 0.0;
    }

    fftw_execute (plan);

    juce::AudioBuffer<float> noise (1, length);

    for (int i = 0; i < length; ++i)
        noise.setSample (0, i, static_cast<float> (samples[i]));

    fftw_destroy_plan (plan);
    fftw_free (samples);
    fftw_free (spectrum);

    noise.applyGain (static_cast<float> (noiseRms / noise.getRMSLevel (0, 0, length)));
    return noise;
}

/** The widest band that both the reference rate and rate carry: white noise
    at a higher rate holds more than the reference can, and the tape model
    answers to all of it. */
double commonBandLimit (double rate)
{
    return std::min (20000.0, 0.45 * std::min (rate, referenceRate));
}

/** The gain in dB at each frequency up to 0.4 of the rate (all of them at
    the reference rate): Welch's estimate |Sxy / Sxx| from Hann-windowed,
    half-overlapping segments of 0.4 s, taken at exactly that frequency and
    at four more within a twelfth of an octave around it, and averaged. The
    same frequencies at every rate, so a steep slope such as the shelf's
    below 30 Hz is read at the same points. */
std::map<double, double> transferGainsDb (const juce::AudioBuffer<float>& x, const juce::AudioBuffer<float>& y,
                                          int start, double rate)
{
    const auto length = juce::roundToInt (0.4 * rate);
    std::vector<double> window ((size_t) length);

    for (int i = 0; i < length; ++i)
        window[(size_t) i] = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / length);

    std::map<double, double> gains;

    for (const auto f : noiseFrequencies)
    {
        if (rate != referenceRate && f > 0.4 * rate)
            continue;

        auto sumDb = 0.0;
        constexpr int points[] = { -2, -1, 0, 1, 2 };

        for (const auto point : points)
        {
            const auto frequency = f * std::pow (2.0, point / 48.0);
            const auto step = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / rate);
            std::complex<double> cross;
            auto power = 0.0;

            for (auto segment = start; segment + length <= juce::jmin (x.getNumSamples(), y.getNumSamples());
                 segment += length / 2)
            {
                std::complex<double> X, Y, phasor (1.0);
                const auto* xs = x.getReadPointer (0, segment);
                const auto* ys = y.getReadPointer (0, segment);

                for (int i = 0; i < length; ++i)
                {
                    X += window[(size_t) i] * static_cast<double> (xs[i]) * phasor;
                    Y += window[(size_t) i] * static_cast<double> (ys[i]) * phasor;
                    phasor *= step;
                }

                cross += Y * std::conj (X);
                power += std::norm (X);
            }

            sumDb += juce::Decibels::gainToDecibels (std::abs (cross) / power, -200.0);
        }

        gains[f] = sumDb / static_cast<double> (std::size (points));
    }

    return gains;
}

/** The voicing's small-signal gains at rate, or nothing when the render
    failed. */
std::optional<std::map<double, double>> renderNoise (double rate, double bandLimit,
                                                     const juce::StringArray& settings)
{
    const juce::TemporaryFile in (".wav"), out (".wav");
    const auto input = makeNoise (rate, bandLimit);

    if (! writeWav (in.getFile(), input, rate))
        return {};

    const auto arguments = renderArguments (in.getFile(), out.getFile(), settings);

    const auto run = RenderTool::run (arguments);
    const auto latency = latencyOf (run);

    if (run.exitCode != 0 || latency < 0)
        return {};

    const auto output = readWav (out.getFile());

    if (output.getNumSamples() != input.getNumSamples())
        return {};

    // The output, moved back by the latency, against the input.
    juce::AudioBuffer<float> aligned (1, output.getNumSamples() - latency);
    aligned.copyFrom (0, 0, output, 0, latency, aligned.getNumSamples());

    return transferGainsDb (input, aligned, juce::roundToInt (noiseSettleSeconds * rate), rate);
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
    const char* const settings[] = { "off", "8x" };
#else
    const char* const settings[] = { "off", "2x", "4x", "8x" };
#endif

    for (const auto* os : settings)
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
            EXPECT_NEAR (gain, reference->gainDb.at (frequency), toleranceDb)
                << frequency << " Hz tone at " << rate << " Hz";
        }

        EXPECT_NEAR (response->levelDb, reference->levelDb, toleranceDb) << "1 kHz level at " << rate << " Hz";
    }
}

// The same for quiet noise, where the tape model's own response shows: it
// depends on the rate the model runs at, which is why the model runs at the
// voicing rate (times the oversampling) whatever the session's rate.
TEST_P (HostRates, QuietNoiseSoundsTheSameAtEveryRate)
{
    const auto& voicing = GetParam();
    const auto settings = settingsOf (voicing);
    std::map<double, std::map<double, double>> references; // per band limit

    for (const auto rate : rates())
    {
        const auto bandLimit = commonBandLimit (rate);

        if (references.count (bandLimit) == 0)
        {
            const auto reference = renderNoise (referenceRate, bandLimit, settings);
            ASSERT_TRUE (reference.has_value()) << bandLimit << " Hz wide";
            references[bandLimit] = *reference;
        }

        const auto gains = renderNoise (rate, bandLimit, settings);
        ASSERT_TRUE (gains.has_value()) << rate << " Hz";

        for (const auto& [frequency, gain] : *gains)
            EXPECT_NEAR (gain, references[bandLimit].at (frequency), toleranceDb) << frequency << " Hz at " << rate << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (Voicings, HostRates, ::testing::ValuesIn (voicings()),
                          [] (const auto& info)
                          {
                              return std::string ("Type") + info.param.type + "Oversampling" + info.param.oversampling;
                          });
} // namespace
