#include "RenderTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
/** One rendering of the demo programme through the bundle. */
struct Rendering
{
    int exitCode = -1;
    juce::String messages;
    juce::AudioBuffer<float> output;

    /** The latency that the summary line reports, or -1 without one. */
    int latency() const
    {
        if (! messages.contains ("latency "))
            return -1;

        return messages.fromFirstOccurrenceOf ("latency ", false, false).getIntValue();
    }
};

Rendering renderDemo (const juce::StringArray& settings, const char* seconds = "1")
{
    // Tests run in parallel processes: the temporary name is unique to this one.
    const juce::TemporaryFile temporary (".wav");
    const auto& file = temporary.getFile();

    juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(), "--demo", seconds,
                                  "--rate", "48000", "--block", "512", "--out", file.getFullPathName() };

    for (const auto& setting : settings)
        arguments.addArray ({ "--set", setting });

    const auto run = RenderTool::run (arguments);
    Rendering rendering { run.exitCode, run.standardError, {} };

    juce::WavAudioFormat wav;

    if (auto stream = file.createInputStream())
    {
        if (std::unique_ptr<juce::AudioFormatReader> reader { wav.createReaderFor (stream.release(), true) })
        {
            rendering.output.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
            reader->read (&rendering.output, 0, rendering.output.getNumSamples(), 0, true, true);
        }
    }

    return rendering;
}

float rms (const juce::AudioBuffer<float>& buffer)
{
    auto sum = 0.0;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        sum += juce::square (static_cast<double> (buffer.getRMSLevel (c, 0, buffer.getNumSamples())));

    return static_cast<float> (std::sqrt (sum / juce::jmax (1, buffer.getNumChannels())));
}

int oversamplerLatency (int stages)
{
    juce::dsp::Oversampling<float> reference (2, static_cast<size_t> (stages),
                                              juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    return static_cast<int> (reference.getLatencyInSamples());
}
} // namespace

TEST (HostChain, CompressionIsAudibleOnALoudProgramme)
{
    const auto uncompressed = renderDemo ({ "Input Gain Knob=12" });
    const auto compressed = renderDemo ({ "Input Gain Knob=12", "Comp Knob=30" });
    ASSERT_EQ (uncompressed.exitCode, 0) << uncompressed.messages;
    ASSERT_EQ (compressed.exitCode, 0) << compressed.messages;
    ASSERT_GT (rms (uncompressed.output), 0.01f);

    // 6:1 from 20 dB below the default threshold: far more than 6 dB quieter.
    EXPECT_LT (rms (compressed.output), 0.5f * rms (uncompressed.output));
}

TEST (HostChain, ReportedLatencyFollowsOversamplingAndTypeO)
{
    const char* choices[] = { "off", "2x", "4x", "8x" };

    for (int stages = 0; stages < 4; ++stages)
    {
        const auto oversampling = juce::String ("OverSampling=") + choices[stages];
        const auto bypassed = renderDemo ({ oversampling, "Type O=On" }, "0.2");
        const auto typed = renderDemo ({ oversampling, "Type O=Off" }, "0.2");
        ASSERT_EQ (bypassed.exitCode, 0) << bypassed.messages;
        ASSERT_EQ (typed.exitCode, 0) << typed.messages;

        EXPECT_EQ (bypassed.latency(), oversamplerLatency (stages)) << choices[stages];
        // The type unit adds its own latency, five samples of it fixed.
        EXPECT_GE (typed.latency() - bypassed.latency(), 5) << choices[stages];
    }
}

struct ActivationLatency
{
    const char* name;
    juce::StringArray settings;
    int latency;
};

class HostChainAtActivation : public ::testing::TestWithParam<ActivationLatency>
{
};

// --info prints once the plug-in is prepared and before any block: what a host
// reads when it activates the plug-in must already be what the blocks report.
TEST_P (HostChainAtActivation, ReportsTheLatencyOfTheBlocksToCome)
{
    const auto& expected = GetParam();
    juce::StringArray arguments;

    for (const auto& setting : expected.settings)
        arguments.addArray ({ "--set", setting });

    const auto info = RenderTool::info (arguments);
    ASSERT_TRUE (info.isObject());
    EXPECT_EQ (static_cast<int> (info["latencySamples"]), expected.latency);

    const auto rendered = renderDemo (expected.settings, "0.2");
    ASSERT_EQ (rendered.exitCode, 0) << rendered.messages;
    EXPECT_EQ (rendered.latency(), expected.latency);
}

// At 48 kHz the type unit runs at 44.1 kHz between two conversions: its own
// latency there (5 samples, and 4 more for its 2x oversampler) is counted at
// 44.1 kHz, and the conversions add 108 samples at 44.1 kHz, about 117.6 at
// 48 kHz. The processor's own 2x oversampler adds 3 at 48 kHz.
INSTANTIATE_TEST_SUITE_P (Settings, HostChainAtActivation,
                          ::testing::Values (ActivationLatency { "Defaults", {}, 123 },
                                             ActivationLatency { "TypeAAt2x", { "OverSampling=2x", "Type A=On" }, 3 + 127 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (HostChain, TypesABAndCSoundDifferent)
{
    const auto a = renderDemo ({ "Type A=On" });
    const auto b = renderDemo ({ "Type A=Off", "Type B=On" });
    const auto c = renderDemo ({ "Type A=Off", "Type C=On" });

    for (const auto* r : { &a, &b, &c })
        ASSERT_EQ (r->exitCode, 0) << r->messages;

    const auto difference = [] (const Rendering& x, const Rendering& y)
    {
        auto d = x.output;
        for (int channel = 0; channel < d.getNumChannels(); ++channel)
            d.addFrom (channel, 0, y.output, channel, 0, d.getNumSamples(), -1.0f);
        return rms (d);
    };

    EXPECT_GT (difference (a, b), 1.0e-3f);
    EXPECT_GT (difference (a, c), 1.0e-3f);
    EXPECT_GT (difference (b, c), 1.0e-3f);
}
