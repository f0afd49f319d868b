// The built bundle under odd hosts, and its state restored exactly, as a DAW
// would drive it through osterlind-render.

#include "RenderTool.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Every parameter away from its default, the chain still audible.
const juce::StringArray audibleChanges {
    "Bias Knob=0.5", "Comp Knob=30", "Sidegain Knob=2", "Knee Knob=50", "Release Knob=4",
    "Mix Knob=70", "Low Pass Knob=8000", "High Pass Knob=100", "Input Gain Knob=3",
    "Output Gain Knob=-3", "StereoLock=Off", "Sidechain Power=On", "Type A=Off", "Type B=Off",
    "Type C=On", "OverSampling=2x"
};

// Takes the arguments by value, so a caller can extend one base list several times without
// changing it. A setting becomes two entries, "--set" and then for example "Comp Knob=30", which
// keeps a name with spaces in one argument.
juce::StringArray withSettings (juce::StringArray arguments, const juce::StringArray& settings)
{
    for (const auto& setting : settings)
        arguments.addArray ({ "--set", setting });

    return arguments;
}

// Owns a folder for the length of one test. The destructor deletes it with all it holds, so
// renders must be read back before the object goes out of scope.
class ScratchFolder
{
public:
    ScratchFolder() { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }
    juce::String path (const char* name) const { return folder.getChildFile (name).getFullPathName(); }

private:
    // Tests run in parallel processes: a name merely not taken yet could be
    // picked by two of them at once.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("osterlind-host-reliability-" + juce::Uuid().toString()) };
};

std::unique_ptr<juce::AudioBuffer<float>> readWav (const juce::String& path)
{
    juce::WavAudioFormat wav;
    // The reader takes ownership of the stream, and the true argument deletes the stream even when
    // no reader can be made, so neither path leaks it.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::FileInputStream (juce::File (path)), true));

    if (reader == nullptr)
        return {};

    auto buffer = std::make_unique<juce::AudioBuffer<float>> ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (buffer.get(), 0, buffer->getNumSamples(), 0, true, true);
    return buffer;
}

// Takes the number after "latency " in the first message that mentions latency: "latency 32" gives
// 32. With no such message it returns -1, which keeps a missing report apart from a real latency
// of zero.
int reportedLatency (const RenderTool::Run& run)
{
    for (const auto& line : run.toolMessages())
        if (line.contains ("latency"))
            return line.fromFirstOccurrenceOf ("latency ", false, false).getIntValue();

    return -1;
}

struct BundleRestoreCase
{
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    juce::StringArray settings;
};

class BundleRestore : public ::testing::TestWithParam<BundleRestoreCase>
{
};

TEST_P (BundleRestore, StateOutThenStateInRendersBitIdentical)
{
    ScratchFolder scratch;
    const juce::StringArray common { "--plugin", RenderTool::getBundlePath(), "--demo", "1" };

    auto first = common;
    first.addArray ({ "--out", scratch.path ("first.wav"), "--state-out", scratch.path ("state") });
    ASSERT_EQ (RenderTool::run (withSettings (first, GetParam().settings)).exitCode, 0);

    auto second = common;
    // No settings are passed this time, so the state file alone can bring them to the second
    // instance.
    second.addArray ({ "--out", scratch.path ("second.wav"), "--state-in", scratch.path ("state") });
    ASSERT_EQ (RenderTool::run (second).exitCode, 0);

    juce::MemoryBlock a, b;
    ASSERT_TRUE (juce::File (scratch.path ("first.wav")).loadFileAsData (a));
    ASSERT_TRUE (juce::File (scratch.path ("second.wav")).loadFileAsData (b));
    // Compares the whole files byte for byte, headers included, with no tolerance for rounding.
    EXPECT_TRUE (a == b) << "the restored instance sounds different";

    // And the settings did reach the sound: without them it is another render.
    auto plain = common;
    // If the settings never took effect, the two renders above would match trivially. This one,
    // with neither settings nor state, must therefore differ.
    plain.addArray ({ "--out", scratch.path ("plain.wav") });
    ASSERT_EQ (RenderTool::run (plain).exitCode, 0);
    juce::MemoryBlock c;
    ASSERT_TRUE (juce::File (scratch.path ("plain.wav")).loadFileAsData (c));
    EXPECT_FALSE (a == c);
}

INSTANTIATE_TEST_SUITE_P (Cases, BundleRestore,
                          ::testing::Values (BundleRestoreCase { "Audible", audibleChanges },
                                             BundleRestoreCase { "EveryParameter", [] {
                                                 // With the main power off, a lost knob value may not
                                                 // be heard, which is why the audible case runs
                                                 // separately.
                                                 auto all = audibleChanges;
                                                 all.addArray ({ "Main Power=Off", "Type O=On" });
                                                 return all;
                                             }() }),
                          [] (const auto& info) { return std::string (info.param.name); });

// A host setup to try. Only the block size differs between the two renders of a case; rate,
// channels and settings are shared.
struct OddHost
{
    const char* name;
    int rate;
    int channels;
    int block;
    juce::StringArray settings;
};

class BundleUnderOddHosts : public ::testing::TestWithParam<OddHost>
{
};

TEST_P (BundleUnderOddHosts, RendersFiniteAudioWithTheLatencyOfAnOrdinaryHost)
{
    const auto& host = GetParam();
    ScratchFolder scratch;

    // Renders half a second at the given block size, so that the odd host can be compared with one
    // using blocks of 512.
    const auto render = [&] (int block, const char* file)
    {
        const juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(), "--rate", juce::String (host.rate),
                                            "--channels", juce::String (host.channels), "--block", juce::String (block),
                                            "--demo", "0.5", "--out", scratch.path (file) };
        return RenderTool::run (withSettings (arguments, host.settings));
    };

    const auto odd = render (host.block, "odd.wav");
    ASSERT_EQ (odd.exitCode, 0);
    const auto ordinary = render (512, "ordinary.wav");
    ASSERT_EQ (ordinary.exitCode, 0);
    // Without this, two runs that both reported nothing would compare equal at -1.
    ASSERT_GE (reportedLatency (odd), 0);
    EXPECT_EQ (reportedLatency (odd), reportedLatency (ordinary));

    const auto output = readWav (scratch.path ("odd.wav"));
    ASSERT_NE (output, nullptr);
    ASSERT_EQ (output->getNumChannels(), host.channels);
    // Half a second at the host's rate, for example 22050 samples at 44100 Hz: the render must be
    // neither cut short nor lengthened.
    ASSERT_EQ (output->getNumSamples(), host.rate / 2);

    // The assertion ends the test at the first NaN or infinity, naming its channel and sample,
    // instead of reporting every bad sample after it.
    for (int channel = 0; channel < output->getNumChannels(); ++channel)
        for (int i = 0; i < output->getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (output->getSample (channel, i))) << channel << ", " << i;
}

// Block sizes need not divide the render: 24000 samples at 48 kHz hold 24 blocks of 997, with 72
// samples left over.
INSTANTIATE_TEST_SUITE_P (
    Hosts, BundleUnderOddHosts,
    ::testing::Values (
        OddHost { "SingleSampleBlocksMono8x", 44100, 1, 1, { "OverSampling=8x", "Comp Knob=60", "Bias Knob=0.9" } },
        OddHost { "PrimeBlocksStereo4xUnlinked", 48000, 2, 997, { "OverSampling=4x", "StereoLock=Off", "Type B=On", "Type A=Off" } },
        OddHost { "LargeBlocks192kSidechain", 192000, 2, 8192, { "OverSampling=2x", "Sidechain Power=On", "Sidegain Knob=4",
                                                                "Low Pass Knob=200", "High Pass Knob=150", "Type O=On" } },
        OddHost { "HotInputMono96k", 96000, 1, 333, { "Input Gain Knob=24", "Output Gain Knob=24", "Mix Knob=1",
                                                      "Type C=On", "Type A=Off" } }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace
