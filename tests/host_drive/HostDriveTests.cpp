/*
 * Renders each drive case through the bundle four times, at 8x as the reference and then at off,
 * 2x and 4x, and compares peak, RMS and largest sample-to-sample step. The input is either the
 * tool's demo programme or a temporary WAV of sines, which has to outlive the renders that read
 * it. Both outputs are cut into the same sample windows, so the comparison relies on equal lengths
 * and on delayed sound staying inside its window.
 */
#include "RenderTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

// The type stage driven hard, as a host hears it: at every oversampling
// setting below 8x the output keeps the level and the smoothness that 8x
// gives, where the field is well resolved.

namespace
{
constexpr int sampleRate = 48000;
constexpr const char* demoSeconds = "1";

// The sines follow one another, each with a pause after it that holds the
// type stage's tail and its latency, so that each is measured on its own.
// They fade in and out: an abrupt start would ring in the oversamplers'
// filters and measure the onset instead of the steady tone.
constexpr double sineFrequencies[] = { 1000.0, 3000.0, 8000.0 };
// At 48 kHz a sine takes 19200 samples and its pause 7200, so one slot is 26400 samples and the
// three slots fill 79200, or 1.65 s. Each fade lasts 960 samples.
constexpr int sineLength = sampleRate * 2 / 5;
constexpr int fadeLength = sampleRate / 50;
constexpr int pauseLength = sampleRate * 3 / 20;
constexpr float sineAmplitude = 0.70794578f; // -3 dBFS

struct Levels
{
    double peakDb = 0.0, rmsDb = 0.0, largestStep = 0.0;
};

double decibels (double x)
{
    // The floor keeps silence finite: an input of 0 gives -180 dB instead of minus infinity.
    return 20.0 * std::log10 (juce::jmax (x, 1.0e-9));
}

// Peak and largest step are the maxima over all channels, while RMS pools the samples of all
// channels into one mean.
Levels measure (const juce::AudioBuffer<float>& output, juce::Range<int> window)
{
    auto peak = 0.0, sumOfSquares = 0.0, largestStep = 0.0;
    // Clips the window to the buffer, which lets a caller pass an oversized range to mean the
    // whole output.
    window = window.getIntersectionWith ({ 0, output.getNumSamples() });

    for (int c = 0; c < output.getNumChannels(); ++c)
    {
        const auto* x = output.getReadPointer (c);

        for (auto i = window.getStart(); i < window.getEnd(); ++i)
        {
            peak = juce::jmax (peak, std::abs (static_cast<double> (x[i])));
            sumOfSquares += juce::square (static_cast<double> (x[i]));

            // The first sample has no predecessor inside the window, so a jump from the previous
            // sine's slot is not counted.
            if (i > window.getStart())
                largestStep = juce::jmax (largestStep, std::abs (static_cast<double> (x[i]) - x[i - 1]));
        }
    }

    // An empty window would otherwise divide by zero.
    const auto count = juce::jmax (1, window.getLength() * output.getNumChannels());
    return { decibels (peak), decibels (std::sqrt (sumOfSquares / count)), largestStep };
}

/** A stereo WAV of the sines, written for one test and removed after it. */
class SineFile
{
public:
    SineFile()
    {
        const auto numSamples = static_cast<int> (std::size (sineFrequencies)) * (sineLength + pauseLength);
        juce::AudioBuffer<float> sines (2, numSamples);
        sines.clear();

        for (int s = 0; s < static_cast<int> (std::size (sineFrequencies)); ++s)
            for (int i = 0; i < sineLength; ++i)
            {
                const auto phase = juce::MathConstants<double>::twoPi * sineFrequencies[s] * i / sampleRate;
                // The ramp is 0 at the first and last sample and reaches 1 after 960 samples: i =
                // 480 gives 0.5, and so does i = 18719 on the way out.
                const auto fade = juce::jmin (1.0, juce::jmin (i, sineLength - 1 - i) / static_cast<double> (fadeLength));
                const auto x = sineAmplitude * static_cast<float> (fade * std::sin (phase));
                sines.setSample (0, s * (sineLength + pauseLength) + i, x);
                sines.setSample (1, s * (sineLength + pauseLength) + i, x);
            }

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> stream = file.getFile().createOutputStream();

        if (stream == nullptr)
            return;

        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sampleRate, 2, 32, {}, 0));

        if (writer != nullptr)
        {
            // The writer deletes the stream from now on, so the unique_ptr has to let go to avoid
            // a double delete. The writer itself ends with the constructor, which completes the
            // file before anyone asks for its path.
            stream.release();
            written = writer->writeFromAudioSampleBuffer (sines, 0, numSamples);
        }
    }

    // Stays false if the stream, the writer or the write failed, so check it before using the
    // path.
    bool isReady() const { return written; }
    juce::String path() const { return file.getFile().getFullPathName(); }

    /** Each sine with the pause after it. */
    static std::vector<juce::Range<int>> windows()
    {
        std::vector<juce::Range<int>> result;

        for (int s = 0; s < static_cast<int> (std::size (sineFrequencies)); ++s)
            result.push_back (juce::Range<int>::withStartAndLength (s * (sineLength + pauseLength),
                                                                    sineLength + pauseLength));
        return result;
    }

private:
    juce::TemporaryFile file { ".wav" };
    bool written = false;
};

struct DriveCase
{
    char type;
    bool sines; // else the demo programme
    int inputGainDb;
};

// Also serves as the test name, so it sticks to letters and digits and has to differ per case, as
// in TypeASinesPlus12dB. A negative gain would bring in a minus sign, which GoogleTest does not
// accept there.
std::string caseName (const DriveCase& drive)
{
    return std::string ("Type") + drive.type + (drive.sines ? "Sines" : "Demo") + "Plus"
         + std::to_string (drive.inputGainDb) + "dB";
}

// GoogleTest finds this by argument-dependent lookup and prints the readable name in failure
// messages.
void PrintTo (const DriveCase& drive, std::ostream* stream)
{
    *stream << caseName (drive);
}

// An unreadable file gives an empty buffer, which callers detect by its zero length.
juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    juce::AudioBuffer<float> buffer;

    if (auto stream = file.createInputStream())
        if (std::unique_ptr<juce::AudioFormatReader> reader { wav.createReaderFor (stream.release(), true) })
        {
            buffer.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
            reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        }

    return buffer;
}

/** The bundle's output for the case at one oversampling choice; empty when
    the tool failed. */
juce::AudioBuffer<float> render (const DriveCase& drive, const juce::String& source, const char* oversampling)
{
    const juce::TemporaryFile output (".wav");
    juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(), "--block", "512",
                                  "--out", output.getFile().getFullPathName() };

    // The rate is passed only for the demo; the sine file carries its own in its header.
    if (drive.sines)
        arguments.addArray ({ "--in", source });
    else
        arguments.addArray ({ "--demo", demoSeconds, "--rate", juce::String (sampleRate) });

    // Sets all three switches explicitly, so exactly one type is on whatever the defaults are: 'B'
    // gives A=Off, B=On, C=Off.
    for (const auto type : { 'A', 'B', 'C' })
        arguments.addArray ({ "--set", juce::String ("Type ") + type + (type == drive.type ? "=On" : "=Off") });

    arguments.addArray ({ "--set", juce::String ("OverSampling=") + oversampling,
                          "--set", "Input Gain Knob=" + juce::String (drive.inputGainDb) });

    if (RenderTool::run (arguments).exitCode != 0)
        return {};

    // Read before returning, since the temporary file is deleted when this function ends.
    return readWav (output.getFile());
}

class HostDrive : public ::testing::TestWithParam<DriveCase> {};

TEST_P (HostDrive, EveryOversamplingSettingKeepsTheLevelAndSmoothnessOf8x)
{
    const auto& drive = GetParam();
    const SineFile sineFile;
    ASSERT_TRUE (sineFile.isReady());

    // The demo is measured as one piece, with a range that measure() trims to the real length.
    const auto windows = drive.sines ? SineFile::windows() : std::vector<juce::Range<int>> { { 0, 1 << 30 } };
    const auto reference = render (drive, sineFile.path(), "8x");
    ASSERT_GT (reference.getNumSamples(), 0);

    for (const auto* oversampling : { "off", "2x", "4x" })
    {
        const auto output = render (drive, sineFile.path(), oversampling);
        // Equal lengths make the same window indices cover the same part of the programme in both
        // renders.
        ASSERT_EQ (output.getNumSamples(), reference.getNumSamples()) << oversampling;

        for (size_t w = 0; w < windows.size(); ++w)
        {
            const auto expected = measure (reference, windows[w]);
            const auto actual = measure (output, windows[w]);
            const auto where = juce::String (oversampling) + (drive.sines ? ", sine " + juce::String (sineFrequencies[w]) + " Hz" : "");

            // A silent reference would let an equally silent output pass the checks below.
            ASSERT_GT (expected.largestStep, 0.0) << where;
            EXPECT_NEAR (actual.peakDb, expected.peakDb, 1.5) << where;
            EXPECT_NEAR (actual.rmsDb, expected.rmsDb, 1.0) << where;
            // One-sided, because only rougher output counts as a failure; a smoother one passes.
            EXPECT_LE (actual.largestStep, 2.0 * expected.largestStep) << where;
        }
    }
}

// Each of the three types gets five demo gains and two sine gains, 21 cases in all.
std::vector<DriveCase> driveCases()
{
    std::vector<DriveCase> cases;

    for (const auto type : { 'A', 'B', 'C' })
    {
        for (const auto gain : { 0, 6, 12, 18, 24 })
            cases.push_back ({ type, false, gain });

        for (const auto gain : { 0, 12 })
            cases.push_back ({ type, true, gain });
    }

    return cases;
}

INSTANTIATE_TEST_SUITE_P (Settings, HostDrive, ::testing::ValuesIn (driveCases()),
                          [] (const auto& info) { return caseName (info.param); });
} // namespace
