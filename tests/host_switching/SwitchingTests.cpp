#include "ClickMeter.h"
#include "RenderTool.h"
#include "WavFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr float toneGain = 0.25118864f; // -12 dBFS

// The first change comes once the tone has played long enough for the
// plug-in's own filters to settle, the others follow at a spacing that keeps
// each one's windows (the steady 100 ms before it, the 100 ms after it and the
// steady 100 ms from 300 ms after it) clear of the next one's. 0.8 s is a whole
// number of periods of every tone and of both block sizes, so every change
// meets the tone at the same phase.
constexpr double firstChange = 0.7;
constexpr double changeSpacing = 0.8;
constexpr double windowSeconds = 0.1;
constexpr double settledSeconds = 0.3;

double changeTime (size_t index)
{
    return firstChange + changeSpacing * static_cast<double> (index);
}

// A change passes when its click is this quiet, or when it stands no more
// than the margin above the louder of the steady figures around it.
constexpr double quietEnoughDb = -60.0;
constexpr double steadyMarginDb = 6.0;

/** Parameter settings that land together, as one automation step. */
struct Change
{
    juce::String label;
    juce::StringArray settings;
};

/** Settings before the plug-in is prepared, then changes, one at each changeTime. */
struct Scenario
{
    const char* name;
    juce::StringArray start;
    std::vector<Change> changes;
};

/** One scenario, rendered with one tone and one block size. */
struct SwitchCase
{
    const Scenario* scenario;
    int frequency;
    int blockSize;
};

/** A radio-button step from one type to another, as the editor makes it. */
Change typeStep (char from, char to)
{
    const auto name = [] (char type) { return juce::String ("Type ") + juce::String::charToString (type); };
    return { name (from) + " to " + juce::String::charToString (to), { name (from) + "=Off", name (to) + "=On" } };
}

/** Every ordered pair of types once, starting from the default A: the first
    steps to B and C reach units that never ran, the rest go back to ones that
    did. */
std::vector<Change> allTypeSteps()
{
    const juce::String tour ("ABACAOBCBOCOA");
    std::vector<Change> steps;

    for (int i = 1; i < tour.length(); ++i)
        steps.push_back (typeStep (static_cast<char> (tour[i - 1]), static_cast<char> (tour[i])));

    return steps;
}

/** A switch thrown and thrown back, from either side: the first change of
    each meets a plug-in that was prepared in the other setting. */
std::vector<Scenario> bothWays (const char* fromFirst, const char* fromSecond,
                                const juce::StringArray& start, const Change& there, const Change& back)
{
    auto startThere = start;
    startThere.addArray (there.settings);
    return { { fromFirst, start, { there, back } }, { fromSecond, startThere, { back, there } } };
}

const std::vector<Scenario>& scenarios()
{
    static const auto all = []
    {
        // Knob values as the host's normalised steps put them: "Comp Knob" at
        // 0.6 is 32, "Bias Knob" from 0.5 to 0.6 is 0.45 to 0.54, a step of 0.3
        // in a gain is 14.4 dB.
        const std::vector<std::vector<Scenario>> groups {
            bothWays ("HostBypassOnOff", "HostBypassOffOn", {},
                      { "Bypass on", { "Bypass=On" } }, { "Bypass off", { "Bypass=Off" } }),
            bothWays ("MainPowerOffOn", "MainPowerOnOff", {},
                      { "Main Power off", { "Main Power=Off" } }, { "Main Power on", { "Main Power=On" } }),
            bothWays ("TypeAtoOandBack", "TypeOtoAandBack", {}, typeStep ('A', 'O'), typeStep ('O', 'A')),
            bothWays ("SidechainOnOff", "SidechainOffOn", { "Comp Knob=32" },
                      { "Sidechain Power on", { "Sidechain Power=On" } },
                      { "Sidechain Power off", { "Sidechain Power=Off" } }),
            bothWays ("BiasUpDown", "BiasDownUp", { "Bias Knob=0.45" },
                      { "Bias 0.45 to 0.54", { "Bias Knob=0.54" } }, { "Bias 0.54 to 0.45", { "Bias Knob=0.45" } }),
            bothWays ("OverSamplingOffTo2x", "OverSamplingFrom2x", {},
                      { "OverSampling off to 2x", { "OverSampling=2x" } },
                      { "OverSampling 2x to off", { "OverSampling=off" } }),
            bothWays ("OverSamplingOffTo8x", "OverSamplingFrom8x", {},
                      { "OverSampling off to 8x", { "OverSampling=8x" } },
                      { "OverSampling 8x to off", { "OverSampling=off" } }),
            // Steps that click no more than the tone's own harmonics do. The
            // gains come last, so that the steps before them meet the
            // default levels.
            bothWays ("FineBiasUpDown", "FineBiasDownUp", { "Bias Knob=0.045" },
                      { "Bias 0.045 to 0.135", { "Bias Knob=0.135" } }, { "Bias 0.135 to 0.045", { "Bias Knob=0.045" } }),
            {
                { "OverSamplingSteps", { "OverSampling=2x" },
                  { { "OverSampling 2x to 4x", { "OverSampling=4x" } },
                    { "OverSampling 4x to 8x", { "OverSampling=8x" } },
                    { "OverSampling 8x to 2x", { "OverSampling=2x" } } } },
                { "Types", {}, allTypeSteps() },
                { "FineSteps", {},
                  { { "Comp 0 to 7", { "Comp Knob=7" } },
                    { "Knee 0 to 10", { "Knee Knob=10" } },
                    { "Sidegain 1 to 1.3", { "Sidegain Knob=1.3" } },
                    { "Low Pass 20000 to 33.3", { "Low Pass Knob=33.3" } },
                    { "High Pass 20 to 7267", { "High Pass Knob=7267" } },
                    { "StereoLock off", { "StereoLock=Off" } },
                    { "Mix 100 to 20.8", { "Mix Knob=20.8" } },
                    { "Output Gain 0 to -14.4", { "Output Gain Knob=-14.4" } },
                    { "Input Gain 0 to 14.4", { "Input Gain Knob=14.4" } } } },
            },
        };

        std::vector<Scenario> flat;

        for (const auto& group : groups)
            flat.insert (flat.end(), group.begin(), group.end());

        return flat;
    }();

    return all;
}

std::vector<SwitchCase> allCases()
{
    std::vector<SwitchCase> cases;

    for (const auto& scenario : scenarios())
        for (const auto frequency : { 100, 440, 3000 })
            for (const auto blockSize : { 512, 64 })
                cases.push_back ({ &scenario, frequency, blockSize });

    return cases;
}

juce::AudioBuffer<float> sine (int frequency, double seconds)
{
    juce::AudioBuffer<float> buffer (2, static_cast<int> (std::lround (seconds * sampleRate)));

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto value = toneGain * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, value);
    }

    return buffer;
}

/** The sample where a change at this time lands: the start of its block. */
int changeSample (double seconds, int blockSize)
{
    return static_cast<int> (std::floor (seconds * sampleRate / blockSize)) * blockSize;
}

int samplesIn (double seconds)
{
    return static_cast<int> (std::lround (seconds * sampleRate));
}

/** A render of a WAV file made by the test, in a scratch folder of its own. */
struct Rendering
{
    juce::String failure;
    int latency = -1;
    juce::AudioBuffer<float> output;
};

Rendering render (const juce::AudioBuffer<float>& input, int blockSize, const juce::StringArray& start,
                  const std::vector<std::pair<double, juce::String>>& timedSettings)
{
    const juce::TemporaryFile inputFile (".wav"), outputFile (".wav");
    Rendering rendering;

    if (! WavFiles::writeFloat (inputFile.getFile(), input, sampleRate))
        return { "cannot write the input", -1, {} };

    juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(),
                                  "--in", inputFile.getFile().getFullPathName(),
                                  "--out", outputFile.getFile().getFullPathName(),
                                  "--block", juce::String (blockSize) };

    for (const auto& setting : start)
        arguments.addArray ({ "--set", setting });

    for (const auto& [seconds, setting] : timedSettings)
        arguments.addArray ({ "--at", juce::String (seconds), setting });

    const auto run = RenderTool::run (arguments);
    WavFiles::Contents output;

    if (run.exitCode != 0 || ! WavFiles::read (outputFile.getFile(), output))
        return { "the render failed: " + run.standardError, -1, {} };

    const auto summary = run.toolMessages().joinIntoString (" ");
    rendering.latency = summary.fromFirstOccurrenceOf ("latency ", false, false).getIntValue();
    rendering.output = std::move (output.samples);
    return rendering;
}

void PrintTo (const SwitchCase& c, std::ostream* stream)
{
    *stream << c.scenario->name << " with " << c.frequency << " Hz in blocks of " << c.blockSize;
}

class Switching : public ::testing::TestWithParam<SwitchCase>
{
};

// A line per change for tools/switch-clicks, which gathers them into a table.
void printFigures (const Change& change, const SwitchCase& c, double click, double before, double after)
{
    std::cout << "switch-click|" << c.scenario->name << "|" << change.label << "|" << c.frequency << "|" << c.blockSize << "|"
              << juce::String (click, 1) << "|" << juce::String (juce::jmax (before, after), 1) << std::endl;
}

TEST_P (Switching, ChangesWhileATonePlaysDoNotClick)
{
    const auto& c = GetParam();
    const auto& changes = c.scenario->changes;
    const auto seconds = changeTime (changes.size()) - changeSpacing + settledSeconds + 2 * windowSeconds;

    std::vector<std::pair<double, juce::String>> timed;

    for (size_t k = 0; k < changes.size(); ++k)
        for (const auto& setting : changes[k].settings)
            timed.emplace_back (changeTime (k), setting);

    const auto rendering = render (sine (c.frequency, seconds), c.blockSize, c.scenario->start, timed);
    ASSERT_TRUE (rendering.failure.isEmpty()) << rendering.failure;

    const ClickMeter meter (rendering.output, sampleRate, c.frequency);
    const auto window = samplesIn (windowSeconds);

    for (size_t k = 0; k < changes.size(); ++k)
    {
        const auto at = changeSample (changeTime (k), c.blockSize);
        const auto click = meter.peakDb (at, window);
        const auto before = meter.peakDb (at - window, window);
        const auto after = meter.peakDb (at + samplesIn (settledSeconds), window);
        printFigures (changes[k], c, click, before, after);

        EXPECT_TRUE (click <= quietEnoughDb || click <= juce::jmax (before, after) + steadyMarginDb)
            << changes[k].label << ": click " << click << " dBFS, steady " << before << " dBFS before and "
            << after << " dBFS after";
    }
}

INSTANTIATE_TEST_SUITE_P (Scenarios, Switching, ::testing::ValuesIn (allCases()),
                          [] (const auto& info)
                          {
                              const auto& c = info.param;
                              return std::string (c.scenario->name) + "_" + std::to_string (c.frequency) + "Hz_"
                                     + std::to_string (c.blockSize);
                          });

//==============================================================================
/** A type and an oversampling factor, both set before the plug-in is prepared. */
struct Voicing
{
    char type;
    const char* oversampling;
};

void PrintTo (const Voicing& voicing, std::ostream* stream)
{
    *stream << "Type " << voicing.type << ", OverSampling " << voicing.oversampling;
}

class PassThrough : public ::testing::TestWithParam<Voicing>
{
};

juce::AudioBuffer<float> noise (double seconds)
{
    juce::AudioBuffer<float> buffer (2, samplesIn (seconds));
    juce::Random random (17);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, 0.5f * random.nextFloat() - 0.25f);

    return buffer;
}

/** How the output differs from the input delayed by some samples, over a
    stretch of it. */
struct DelayMismatch
{
    int count = 0;
    int first = -1;
    float largest = 0.0f;
};

DelayMismatch compareDelayed (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input,
                              int delay, int start, int end)
{
    DelayMismatch mismatch;

    for (int channel = 0; channel < output.getNumChannels(); ++channel)
    {
        for (int i = start; i < end; ++i)
        {
            const auto difference = std::abs (output.getSample (channel, i) - input.getSample (channel, i - delay));

            if (difference != 0.0f || std::isnan (difference))
            {
                mismatch.first = mismatch.count++ == 0 ? i : juce::jmin (mismatch.first, i);
                mismatch.largest = juce::jmax (mismatch.largest, difference);
            }
        }
    }

    return mismatch;
}

// Host bypass and "Main Power" off each pass the input through delayed by the
// latency that the plug-in goes on reporting, so that a host's latency
// compensation keeps the track in time: checked once the switch has settled.
TEST_P (PassThrough, IsTheInputDelayedByTheReportedLatency)
{
    const auto& voicing = GetParam();
    const auto type = juce::String ("Type ") + juce::String::charToString (voicing.type);
    juce::StringArray start { "OverSampling=" + juce::String (voicing.oversampling) };

    if (voicing.type != 'A')
        start.addArray ({ "Type A=Off", type + "=On" });

    const struct { const char* name; const char* on; const char* off; double from, to; } stretches[] {
        { "host bypass", "Bypass=On", "Bypass=Off", 0.1, 0.3 },
        { "Main Power off", "Main Power=Off", "Main Power=On", 0.5, 0.7 },
    };

    std::vector<std::pair<double, juce::String>> timed;

    for (const auto& s : stretches)
    {
        timed.emplace_back (s.from, s.on);
        timed.emplace_back (s.to, s.off);
    }

    const auto input = noise (0.8);
    const auto rendering = render (input, 512, start, timed);
    ASSERT_TRUE (rendering.failure.isEmpty()) << rendering.failure;
    ASSERT_GE (rendering.latency, 0);

    for (const auto& s : stretches)
    {
        const auto begin = changeSample (s.from, 512) + samplesIn (windowSeconds);
        const auto end = changeSample (s.to, 512);
        const auto mismatch = compareDelayed (rendering.output, input, rendering.latency, begin, end);

        // For the table of tools/switch-clicks: how far off it is, and whether
        // the input comes through undelayed instead.
        const auto undelayed = compareDelayed (rendering.output, input, 0, begin, end);
        std::cout << "pass-through|" << type << "|" << voicing.oversampling << "|" << s.name << "|latency "
                  << rendering.latency << "|" << mismatch.count << " of " << 2 * (end - begin)
                  << " samples differ from the delayed input, " << undelayed.count << " from the undelayed one"
                  << std::endl;

        EXPECT_EQ (mismatch.count, 0) << s.name << ": output is not the input delayed by the reported "
                                      << rendering.latency << " samples; first at sample " << mismatch.first
                                      << ", largest difference " << mismatch.largest;
    }
}

std::vector<Voicing> allVoicings()
{
    std::vector<Voicing> voicings;

    for (const auto type : { 'A', 'B', 'C', 'O' })
        for (const auto* oversampling : { "off", "2x", "4x", "8x" })
            voicings.push_back ({ type, oversampling });

    return voicings;
}

INSTANTIATE_TEST_SUITE_P (Voicings, PassThrough, ::testing::ValuesIn (allVoicings()),
                          [] (const auto& info)
                          {
                              return std::string ("Type") + info.param.type + "_os" + info.param.oversampling;
                          });
} // namespace
