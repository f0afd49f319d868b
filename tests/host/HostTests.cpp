/*
 * Tests the built plug-in from the outside, by running a command-line host through RenderTool and
 * examining its exit code, messages, JSON-like info and rendered WAV files. The state tests pass
 * settings from one run to the next through a file, while the render tests write an input file,
 * process it and compare the samples read back. Each test that needs files makes its own
 * ScratchFolder, so tests share nothing on disk. The helpers at the top read the info structure,
 * generate signals and inspect the module's binary.
 */
#include "BadSamples.h"
#include "BufferChecks.h"
#include "RenderTool.h"
#include "WavFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace
{
/** A fresh folder for one test's files, removed afterwards. Its name is
    unique, as tests run in parallel processes. */
class ScratchFolder
{
public:
    ScratchFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("osterlind-host-test-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
    }

    ~ScratchFolder() { folder.deleteRecursively(); }

    // Only forms the path; nothing exists there until a test or the tool writes it.
    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    juce::String path (const juce::String& name) const { return file (name).getFullPathName(); }

private:
    juce::File folder;
};

// Tells numbers from words. getDoubleValue reads a word as 0, so without the character check "Off"
// would pass for zero. "-6.25" is taken as a number, while "4x" is not because of its x.
std::optional<double> number (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.-+eE"))
        return {};

    return trimmed.getDoubleValue();
}

// Lists the shown texts in the order reported. When info holds no parameter array the list is
// empty, so a caller comparing two lists has to make sure that at least one of them is filled.
juce::StringArray parameterTexts (const juce::var& info)
{
    juce::StringArray texts;

    if (auto* parameters = info["parameters"].getArray())
        for (const auto& parameter : *parameters)
            texts.add (parameter["text"].toString());

    return texts;
}

// Returns the first match, or a void var when there is none. Its "text" then reads as an empty
// string, which makes expectTextMeans fail rather than crash.
juce::var parameterNamed (const juce::var& info, const juce::String& name)
{
    if (auto* parameters = info["parameters"].getArray())
        for (const auto& parameter : *parameters)
            if (parameter["name"].toString() == name)
                return parameter;

    return {};
}

// A value text as the plug-in shows it, compared with the value asked for:
// numbers by value (the shown text carries the parameter's own decimals),
// words as they stand.
void expectTextMeans (const juce::var& info, const juce::String& name, const juce::String& expected)
{
    const auto shown = parameterNamed (info, name)["text"].toString();
    const auto shownNumber = number (shown);
    const auto expectedNumber = number (expected);

    // The expected text decides how to compare: "60" accepts a shown "60.00", whereas "4x" or
    // "Off" must match letter for letter.
    if (expectedNumber.has_value())
    {
        // Must be an ASSERT, since the next line dereferences the optional. It leaves only this
        // helper, so the calling test goes on to its next check.
        ASSERT_TRUE (shownNumber.has_value()) << name << " shows \"" << shown << "\"";
        EXPECT_NEAR (*shownNumber, *expectedNumber, 1.0e-6) << name;
    }
    else
    {
        EXPECT_EQ (shown, expected) << name;
    }
}

juce::AudioBuffer<float> noise (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    // The fixed seed gives the same samples on every call with the same size. One generator runs
    // on through the channels, so left and right differ, and nextFloat's range of 0 to 1 is
    // stretched to -1 to 1.
    juce::Random random (42);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 2.0f * random.nextFloat() - 1.0f);

    return buffer;
}

juce::AudioBuffer<float> tone (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    // Every channel carries the same 440 Hz sine at half of full scale, starting at phase zero.
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 0.5f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / sampleRate)));

    return buffer;
}

// One level over the last length samples of all channels together: 2400 samples of a stereo buffer
// are averaged over 4800 values. The length must be above zero and no longer than the buffer.
double rmsOfTail (const juce::AudioBuffer<float>& buffer, int length)
{
    double sum = 0.0;
    const auto start = buffer.getNumSamples() - length;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = start; i < buffer.getNumSamples(); ++i)
            sum += juce::square (static_cast<double> (buffer.getSample (channel, i)));

    return std::sqrt (sum / (buffer.getNumChannels() * length));
}

bool writeBlob (const juce::File& file, const juce::ValueTree& tree)
{
    // FileOutputStream appends to a file that exists, so an older blob would stay in front of the
    // new one.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk())
        return false;

    tree.writeToStream (stream);
    return true;
}

/** What a binutils tool prints about the module; empty when it cannot run. */
juce::String moduleReport (const juce::StringArray& command)
{
    // The path is that of a 64-bit Linux bundle. Where no such module exists the report is empty,
    // and the callers' ASSERT on a text they expect then fails.
    const auto module = juce::File (RenderTool::getBundlePath()).getChildFile ("Contents/x86_64-linux/Osterlind.so");
    auto arguments = command;
    arguments.add (module.getFullPathName());

    juce::ChildProcess process;

    if (! module.existsAsFile() || ! process.start (arguments))
        return {};

    // Read before waiting: a tool that prints more than the pipe holds would otherwise block on
    // its output while this side waits for it to exit.
    const auto output = process.readAllProcessOutput();
    // Output of a tool that fails or does not finish within 30 seconds is dropped, so half a
    // report is not mistaken for a whole one.
    return process.waitForProcessToFinish (30000) && process.getExitCode() == 0 ? output : juce::String();
}
} // namespace

//==============================================================================
TEST (HostIdentity, ReportsWhatTheVst3FactoryAndInstanceSay)
{
    const auto info = RenderTool::info();
    // Without this, missing fields would read as void, which converts to false or 0 and would
    // satisfy several of the checks below.
    ASSERT_TRUE (info.isObject());

    EXPECT_EQ (info["name"].toString(), "Osterlind");
    EXPECT_EQ (info["vendor"].toString(), "Quorvane");
    EXPECT_EQ (info["version"].toString(), "2");
    EXPECT_FALSE (static_cast<bool> (info["acceptsMidi"]));
    EXPECT_FALSE (static_cast<bool> (info["producesMidi"]));
    EXPECT_TRUE (static_cast<bool> (info["hasEditor"]));

    // JUCE's VST3 client publishes a program list only for more than one
    // program, so the processor's single program shows as none to a host.
    EXPECT_EQ (static_cast<int> (info["numPrograms"]), 0);

    // The type is checked first because an absent latency would convert to 0 and pass the
    // comparison after it.
    ASSERT_TRUE (info["latencySamples"].isInt());
    EXPECT_GE (static_cast<int> (info["latencySamples"]), 0);
}

// FFTW is linked in statically for the convolutions: the module must carry
// it, need no shared FFTW at load time, and keep its symbols to itself, so
// that a host's own FFTW and this one never stand in for each other.
TEST (HostIdentity, CarriesItsOwnFftwAndExportsNoneOfIt)
{
    const auto dynamicSection = moduleReport ({ "readelf", "--dynamic", "--wide" });
    // Proves that readelf really produced a report. An empty one would pass the check for absence
    // that follows.
    ASSERT_TRUE (dynamicSection.contains ("NEEDED"));
    EXPECT_FALSE (dynamicSection.containsIgnoreCase ("fftw"));

    const auto exported = moduleReport ({ "nm", "--dynamic", "--defined-only" });
    ASSERT_TRUE (exported.contains ("GetPluginFactory"));
    // nm prints a space in front of each symbol name, so this finds names that begin with fftw and
    // not those that merely contain it.
    EXPECT_FALSE (exported.contains (" fftw"));

    // The Release module is stripped, so look for what survives stripping:
    // FFTW's own texts and the type of JUCE's FFTW engine.
    const auto texts = moduleReport ({ "strings", "-a" });
    EXPECT_TRUE (texts.contains ("fftw-3."));
    EXPECT_TRUE (texts.contains ("FFTWImpl"));
}

TEST (HostIdentity, AcceptsMonoAndStereoOnlyWithMatchingInputAndOutput)
{
    const auto layouts = RenderTool::info()["layouts"];
    ASSERT_TRUE (layouts.isObject());

    const struct { const char* layout; bool accepted; } cases[] {
        { "monoToMono", true },
        { "stereoToStereo", true },
        { "monoToStereo", false },
        { "stereoToMono", false },
    };

    for (const auto& c : cases)
    {
        // A layout missing from the report would read as false, and the two refused cases would
        // then pass for the wrong reason.
        ASSERT_TRUE (layouts.hasProperty (c.layout)) << c.layout;
        EXPECT_EQ (static_cast<bool> (layouts[c.layout]), c.accepted) << c.layout;
    }
}

//==============================================================================
TEST (HostParameters, EighteenInLayoutOrderThenTheClientsBypass)
{
    enum class Kind { floating, boolean, choice };

    // Defaults as the layout declares them; a host sees them snapped into
    // the range ("Sidegain Knob" is declared below its range).
    const struct
    {
        const char* name;
        const char* label;
        Kind kind;
        double start, end, declaredDefault;
    } expected[] {
        { "Bias Knob", "biasKnob", Kind::floating, 0.0, 0.9, 0.0 },
        { "Comp Knob", "compKnob", Kind::floating, -10.0, 60.0, 0.0 },
        { "Sidegain Knob", "sidegainKnob", Kind::floating, 1.0, 4.0, 0.0 },
        { "Knee Knob", "kneeKnob", Kind::floating, 0.0, 100.0, 0.0 },
        { "Release Knob", "releaseKnob", Kind::floating, 1.0, 6.0, 1.0 },
        { "Mix Knob", "mixKnob", Kind::floating, 1.0, 100.0, 100.0 },
        { "Low Pass Knob", "lpfKnob", Kind::floating, 20.0, 20000.0, 20000.0 },
        { "High Pass Knob", "hpfKnob", Kind::floating, 20.0, 20000.0, 20.0 },
        { "Input Gain Knob", "inputGainKnob", Kind::floating, -24.0, 24.0, 0.0 },
        { "Output Gain Knob", "outputGainKnob", Kind::floating, -24.0, 24.0, 0.0 },
        { "StereoLock", "stereolockPower", Kind::boolean, 0.0, 1.0, 1.0 },
        { "Main Power", "powerPower", Kind::boolean, 0.0, 1.0, 1.0 },
        { "Sidechain Power", "sidechainPower", Kind::boolean, 0.0, 1.0, 0.0 },
        { "Type A", "typeAbutton", Kind::boolean, 0.0, 1.0, 1.0 },
        { "Type B", "typeBbutton", Kind::boolean, 0.0, 1.0, 0.0 },
        { "Type C", "typeCbutton", Kind::boolean, 0.0, 1.0, 0.0 },
        { "Type O", "typeObutton", Kind::boolean, 0.0, 1.0, 0.0 },
        { "OverSampling", "Oversampling Factor", Kind::choice, 0.0, 3.0, 0.0 },
    };

    const auto info = RenderTool::info();
    const auto* parameters = info["parameters"].getArray();
    ASSERT_NE (parameters, nullptr);
    // The extra one is the bypass parameter, which is checked separately at the end: 18 of the
    // plug-in's own and 19 in all.
    ASSERT_EQ (parameters->size(), static_cast<int> (std::size (expected)) + 1);

    for (int i = 0; i < parameters->size(); ++i)
        EXPECT_EQ (static_cast<int> ((*parameters)[i]["index"]), i);

    for (size_t i = 0; i < std::size (expected); ++i)
    {
        const auto& e = expected[i];
        const auto& parameter = (*parameters)[static_cast<int> (i)];
        // "Sidegain Knob" is declared as 0 in a range of 1 to 4, so the host is expected to see 1.
        const auto hostDefault = juce::jlimit (e.start, e.end, e.declaredDefault);

        EXPECT_EQ (parameter["name"].toString(), e.name) << "position " << i;
        EXPECT_EQ (parameter["label"].toString(), e.label) << e.name;
        // The host's default is normalised to 0..1, and the formula assumes a linear range: "Comp
        // Knob" at 0 in -10..60 gives 10 / 70, about 0.143, and "Input Gain Knob" at 0 in -24..24
        // gives 0.5.
        EXPECT_NEAR (static_cast<double> (parameter["default"]), (hostDefault - e.start) / (e.end - e.start), 1.0e-6)
            << e.name;

        switch (e.kind)
        {
            case Kind::floating: expectTextMeans (info, e.name, juce::String (hostDefault)); break;
            case Kind::boolean:  expectTextMeans (info, e.name, hostDefault > 0.5 ? "On" : "Off"); break;
            // The only choice parameter defaults to index 0, whose text is "off", so hostDefault
            // is not consulted here.
            case Kind::choice:   expectTextMeans (info, e.name, "off"); break;
        }
    }

    const auto& bypass = parameters->getLast();
    EXPECT_EQ (bypass["name"].toString(), "Bypass");
    EXPECT_EQ (static_cast<double> (bypass["default"]), 0.0);
}

//==============================================================================
TEST (HostState, SavedThroughTheWrapperRestoresTheSameTexts)
{
    const ScratchFolder scratch;
    const auto stateFile = scratch.path ("session.state");

    // Each value differs from the parameter's default, so a restore that did nothing would fail on
    // every line.
    const struct { const char* name; const char* value; } settings[] {
        { "Comp Knob", "12.5" },
        { "Release Knob", "3" },
        { "Low Pass Knob", "5000" },
        { "Input Gain Knob", "-6.25" },
        { "StereoLock", "Off" },
        { "Type A", "Off" },
        { "Type C", "On" },
        { "OverSampling", "4x" },
        { "Bypass", "On" },
    };

    juce::StringArray saveArguments { "--state-out", stateFile };

    // Each setting becomes a pair of arguments, such as --set and "Comp Knob=12.5".
    for (const auto& s : settings)
        saveArguments.addArray ({ "--set", juce::String (s.name) + "=" + s.value });

    // Saving and restoring are two runs of the tool, so the values can reach the second only
    // through the state file.
    const auto saved = RenderTool::info (saveArguments);
    const auto restored = RenderTool::info ({ "--state-in", stateFile });
    ASSERT_TRUE (saved.isObject());
    ASSERT_TRUE (restored.isObject());

    for (const auto& s : settings)
        expectTextMeans (restored, s.name, s.value);

    // Compares the whole list, which also covers parameters that were not set: they must not
    // change on the way through.
    EXPECT_EQ (parameterTexts (restored).joinIntoString (" | "), parameterTexts (saved).joinIntoString (" | "));
}

TEST (HostState, RestoresThePluginsOwnBlobAsAPresetFileHoldsIt)
{
    const ScratchFolder scratch;
    const auto blobFile = scratch.file ("stored.rcp");

    // Values outside the range are clamped, values between steps snapped.
    const struct { const char* id; double stored; const char* name; const char* shown; } cases[] {
        { "compKnob", 90.0, "Comp Knob", "60" },
        { "sidegainKnob", 0.0, "Sidegain Knob", "1" },
        { "releaseKnob", 2.4, "Release Knob", "2" },
        { "mixKnob", 42.0, "Mix Knob", "42" },
        { "powerPower", 0.0, "Main Power", "Off" },
        { "os", 2.0, "OverSampling", "4x" },
    };

    juce::ValueTree tree ("DidiReredav");

    // Each entry is a PARAM child with an id and a plain value, not a normalised one: 90 for "Comp
    // Knob" is clamped to 60, 2.4 for "Release Knob" is snapped to 2, and index 2 of "os" shows as
    // 4x.
    for (const auto& c : cases)
        tree.appendChild (juce::ValueTree ("PARAM", { { "id", c.id }, { "value", c.stored } }), nullptr);

    ASSERT_TRUE (writeBlob (blobFile, tree));

    const auto info = RenderTool::info ({ "--state-in", blobFile.getFullPathName() });
    ASSERT_TRUE (info.isObject());

    for (const auto& c : cases)
        expectTextMeans (info, c.name, c.shown);

    // Parameters the blob leaves out keep their values.
    expectTextMeans (info, "Knee Knob", "0");
    expectTextMeans (info, "Type A", "On");
}

TEST (HostState, UnreadableBlobsChangeNothing)
{
    const ScratchFolder scratch;
    const auto defaults = parameterTexts (RenderTool::info());
    // 18 parameters and the bypass. This also rules out an empty list, which would match the
    // equally empty list of a failed run in the loop below.
    ASSERT_EQ (defaults.size(), 19);

    const struct { const char* name; std::vector<char> bytes; } cases[] {
        { "empty", {} },
        { "first byte zero", { 0, 'P', 'A', 'R', 'A', 'M', 0, 1, 2, 3 } },
    };

    for (const auto& c : cases)
    {
        const auto file = scratch.file ("blob");
        // The cases share one file name, and the stream appends, so the previous case's bytes must
        // go first.
        file.deleteFile();
        juce::FileOutputStream stream (file);

        // Opening the stream has already created the file, so the empty case simply leaves it with
        // no bytes.
        if (! c.bytes.empty())
            stream.write (c.bytes.data(), c.bytes.size());

        // The stream stays open while the tool reads the file, so buffered bytes have to be
        // written out now.
        stream.flush();
        ASSERT_TRUE (file.existsAsFile()) << c.name;

        const auto info = RenderTool::info ({ "--state-in", file.getFullPathName() });
        EXPECT_EQ (parameterTexts (info).joinIntoString (" | "), defaults.joinIntoString (" | ")) << c.name;
    }
}

//==============================================================================
TEST (HostRender, MainPowerOffPassesAudioThroughBitIdentical)
{
    // Block sizes that do not divide the length, so the last block is short.
    const struct { int channels; int blockSize; double sampleRate; int numSamples; } cases[] {
        { 1, 64, 44100.0, 1000 },
        { 2, 512, 96000.0, 2049 },
    };

    for (const auto& c : cases)
    {
        const ScratchFolder scratch;
        // Noise fills both channels with different values, so swapped channels or a shift by a
        // sample would show.
        const auto input = noise (c.channels, c.numSamples);
        ASSERT_TRUE (WavFiles::writeFloat (scratch.file ("in.wav"), input, c.sampleRate));

        const auto run = RenderTool::run ({ "--plugin", RenderTool::getBundlePath(),
                                            "--in", scratch.path ("in.wav"), "--out", scratch.path ("out.wav"),
                                            "--block", juce::String (c.blockSize),
                                            "--set", "Main Power=Off" });
        ASSERT_EQ (run.exitCode, 0) << run.standardError;

        WavFiles::Contents output;
        ASSERT_TRUE (WavFiles::read (scratch.file ("out.wav"), output));
        EXPECT_EQ (output.sampleRate, c.sampleRate);
        // The output has to be 32-bit float for the comparison below to be exact; fewer bits would
        // round the samples.
        EXPECT_EQ (output.bitsPerSample, 32u);
        EXPECT_TRUE (output.floatingPoint);
        EXPECT_TRUE (bitIdentical (output.samples, input)) << c.channels << " channel(s), block " << c.blockSize;

        // Division rounded up: 1000 samples in blocks of 64 make 16 blocks, the last with 40
        // samples, and 2049 in blocks of 512 make 5, the last with a single sample.
        const auto blocks = (c.numSamples + c.blockSize - 1) / c.blockSize;
        const auto messages = run.toolMessages();
        // A successful render is expected to print its summary and nothing else, so a stray
        // warning fails here too.
        ASSERT_EQ (messages.size(), 1) << run.standardError;
        EXPECT_TRUE (messages[0].startsWith (juce::String (blocks) + " blocks, latency ")) << messages[0];
    }
}

TEST (HostRender, BadInputNeverReachesTheOutputAndTheSoundComesBackWithinOneSecond)
{
    // A tone spoilt by a glitching plug-in before ours, rendered beside the
    // same tone unspoilt; the last 50 ms lie one second after the glitch.
    constexpr double rate = 48000.0;
    // In samples at 48 kHz: the glitch starts at 1000, recovery takes 48000 or one second, and
    // 2400 are the 50 ms that get measured.
    constexpr int badStart = 1000, recovery = 48000, measured = 2400;
    // Adds the highest input gain and the lowest "Comp Knob" value of their ranges to a case's own
    // settings. The list is taken by value, so the original is not touched.
    const auto hot = [] (juce::StringArray settings)
    {
        settings.addArray ({ "Input Gain Knob=24", "Comp Knob=-10" });
        return settings;
    };

    const struct { BadSamples::Kind kind; int channels; juce::StringArray settings; } cases[] {
        { BadSamples::Kind::oneNaN, 2, { "Comp Knob=20" } },
        { BadSamples::Kind::onePlusInfinity, 2, { "Comp Knob=20", "Type O=On", "OverSampling=8x" } },
        { BadSamples::Kind::tenHuge, 2, { "Comp Knob=20", "OverSampling=8x" } },
        { BadSamples::Kind::largestFloats, 1, hot ({ "Type C=On", "Type A=Off", "OverSampling=2x" }) },
        { BadSamples::Kind::nanInOneChannel, 2, { "Type B=On", "Type A=Off", "OverSampling=4x", "StereoLock=Off", "Sidechain Power=On" } },
        { BadSamples::Kind::mixedBurst, 2, hot ({ "OverSampling=4x" }) },
    };

    for (const auto& c : cases)
    {
        const auto what = BadSamples::name (c.kind) + " with " + c.settings.joinIntoString (", ");
        const ScratchFolder scratch;
        // The parts add up so that the measured tail begins exactly one second after the last bad
        // sample, however long the bad stretch of this kind is.
        const auto clean = tone (c.channels, badStart + BadSamples::length (c.kind) + recovery + measured, rate);
        auto spoilt = clean;
        // Overwrites samples in the copy, leaving both signals the same length and equal outside
        // the bad stretch.
        BadSamples::write (c.kind, spoilt, badStart);
        ASSERT_TRUE (WavFiles::writeFloat (scratch.file ("clean.wav"), clean, rate));
        ASSERT_TRUE (WavFiles::writeFloat (scratch.file ("spoilt.wav"), spoilt, rate));

        std::map<juce::String, WavFiles::Contents> outputs;
        std::map<juce::String, juce::String> summaries;

        // Both files go through the same settings, so a difference in level at the end can only
        // come from the glitch and not from what the settings do to the tone.
        for (const juce::String name : { "clean", "spoilt" })
        {
            juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(), "--in", scratch.path (name + ".wav"),
                                          "--out", scratch.path (name + "-out.wav"), "--block", "512" };

            for (const auto& setting : c.settings)
                arguments.addArray ({ "--set", setting });

            const auto run = RenderTool::run (arguments);
            ASSERT_EQ (run.exitCode, 0) << what << "\n" << run.standardError;
            // Indexing the map creates the entry that the file is read into.
            ASSERT_TRUE (WavFiles::read (scratch.file (name + "-out.wav"), outputs[name])) << what;
            summaries[name] = run.toolMessages().joinIntoString ("\n");
        }

        const auto& output = outputs["spoilt"].samples;
        EXPECT_EQ (BadSamples::countNonFinite (output), 0) << what;

        // Level of the spoilt tail relative to the clean one. The limit of 1 dB either way allows
        // a ratio from about 0.89 to 1.12, so both a muted output and one stuck too loud fail.
        const auto levelDb = 20.0 * std::log10 (rmsOfTail (output, measured) / rmsOfTail (outputs["clean"].samples, measured));
        EXPECT_LE (std::abs (levelDb), 1.0) << what;

        // The summary counts the samples that were not finite instead of
        // folding them into the levels.
        const auto badInputs = BadSamples::countNonFinite (spoilt);
        // Follows the summary's wording, which has a singular: "1 sample not finite, output " but
        // "2 samples not finite, output ".
        const auto inputCount = juce::String (badInputs) + (badInputs == 1 ? " sample" : " samples") + " not finite, output ";
        EXPECT_TRUE (summaries["spoilt"].contains (inputCount)) << what << "\n" << summaries["spoilt"];
        EXPECT_TRUE (summaries["spoilt"].endsWith (", 0 samples not finite")) << what << "\n" << summaries["spoilt"];
        EXPECT_FALSE (summaries["spoilt"].contains ("-1000")) << what << "\n" << summaries["spoilt"];
    }
}

TEST (HostRender, DemoProgrammeHasTheAskedRateLengthAndChannels)
{
    const struct { const char* channels; int expectedChannels; } cases[] { { "1", 1 }, { "2", 2 } };

    for (const auto& c : cases)
    {
        const ScratchFolder scratch;
        const auto run = RenderTool::run ({ "--plugin", RenderTool::getBundlePath(), "--demo", "0.5",
                                            "--rate", "44100", "--channels", c.channels,
                                            "--out", scratch.path ("demo.wav") });
        ASSERT_EQ (run.exitCode, 0) << run.standardError;

        WavFiles::Contents output;
        ASSERT_TRUE (WavFiles::read (scratch.file ("demo.wav"), output));
        EXPECT_EQ (output.sampleRate, 44100.0);
        EXPECT_EQ (output.samples.getNumChannels(), c.expectedChannels);
        // Half a second at 44100 Hz.
        EXPECT_EQ (output.samples.getNumSamples(), 22050);

        // The input's levels come from the generated programme whatever the
        // plug-in does with it: it must not be silent.
        const auto summary = run.toolMessages().joinIntoString ("\n");
        // A minus sign means a peak below full scale, but "-inf" would match it as well, so the
        // next check rules out silence.
        EXPECT_TRUE (summary.contains ("input peak -")) << summary;
        EXPECT_FALSE (summary.contains ("input peak -inf")) << summary;
    }
}

namespace
{
/** The first sample, in any channel, where two renders differ; -1 if none. */
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Samples are the outer loop, so the result is the earliest difference in time and not the
    // first one of channel 0.
    for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
        for (int channel = 0; channel < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++channel)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return i;

    // With equal samples but unequal lengths, the difference starts where the shorter one ends:
    // 2000 against 2048 samples gives 2000.
    return a.getNumSamples() == b.getNumSamples() ? -1 : juce::jmin (a.getNumSamples(), b.getNumSamples());
}
} // namespace

TEST (HostRender, TimedChangesLandAtTheStartOfTheBlockHoldingTheirTime)
{
    // 0.0107 s is sample 513.6 at 48 kHz, inside block 8 of 64 samples.
    constexpr int blockSize = 64, changedBlock = 8;
    const ScratchFolder scratch;
    const auto input = noise (2, 2048);
    ASSERT_TRUE (WavFiles::writeFloat (scratch.file ("in.wav"), input, 48000.0));

    // Renders the shared input with all given changes set for the same moment, in the order given.
    // The result is false if the tool fails or its file cannot be read. Each call overwrites
    // out.wav, so the samples are read into output before the next call.
    const auto render = [&] (const juce::StringArray& changes, WavFiles::Contents& output)
    {
        juce::StringArray arguments { "--plugin", RenderTool::getBundlePath(), "--in", scratch.path ("in.wav"),
                                      "--out", scratch.path ("out.wav"), "--block", juce::String (blockSize) };

        for (const auto& change : changes)
            arguments.addArray ({ "--at", "0.0107", change });

        const auto run = RenderTool::run (arguments);
        return run.exitCode == 0 && WavFiles::read (scratch.file ("out.wav"), output);
    };

    // The reference render: same input and block size, no timed change.
    WavFiles::Contents unchanged;
    ASSERT_TRUE (render ({}, unchanged));

    // The host's bypass goes through the same queue as the plug-in's own
    // parameters; a value set twice at one time ends as the last one given.
    const struct { juce::StringArray changes; bool changesSound; } cases[] {
        { { "Output Gain Knob=-24" }, true },
        { { "Main Power=Off" }, true },
        { { "Bypass=On" }, true },
        { { "Output Gain Knob=-24", "Output Gain Knob=0" }, false },
        { { "Output Gain Knob=0", "Output Gain Knob=-24" }, true },
    };

    for (const auto& c : cases)
    {
        const auto what = c.changes.joinIntoString (", then ");
        WavFiles::Contents changed;
        ASSERT_TRUE (render (c.changes, changed)) << what;

        const auto first = firstDifference (changed.samples, unchanged.samples);

        if (c.changesSound)
        {
            // Block 8 covers samples 512 to 575. The change must be heard from there on, neither
            // earlier nor only in the next block, and the -1 of identical renders fails this check
            // as well.
            EXPECT_GE (first, changedBlock * blockSize) << what;
            EXPECT_LT (first, (changedBlock + 1) * blockSize) << what;
        }
        else
        {
            // Here -24 is followed by 0, which is the default, so the output must equal the
            // reference in each sample.
            EXPECT_EQ (first, -1) << what;
        }
    }
}

//==============================================================================
TEST (HostErrors, ExitWithStatusTwoAndAOneLineMessageNamingTheProblem)
{
    const ScratchFolder scratch;
    // An empty folder with the right extension: the path exists, unlike "Missing.vst3", but there
    // is no plug-in in it.
    scratch.file ("Broken.vst3").createDirectory();
    scratch.file ("bad.wav").replaceWithText ("not audio");
    // 4800 samples at 48 kHz last 0.1 s, so in the cases below a change at 0.05 s is within the
    // input and one at 0.2 s is past its end.
    ASSERT_TRUE (WavFiles::writeFloat (scratch.file ("in.wav"), noise (2, 4800), 48000.0));
    const auto bundle = RenderTool::getBundlePath();
    const juce::StringArray render { "--plugin", bundle, "--in", scratch.path ("in.wav"), "--out", scratch.path ("out.wav") };
    // Extends a copy of a complete render command, so the added arguments are the only thing that
    // can be wrong with it.
    const auto renderWith = [&render] (const juce::StringArray& extra)
    {
        auto arguments = render;
        arguments.addArray (extra);
        return arguments;
    };

    const struct { juce::StringArray arguments; const char* named; } cases[] {
        { { "--plugin", scratch.path ("Missing.vst3"), "--info" }, "Missing.vst3" },
        { { "--plugin", scratch.path ("Broken.vst3"), "--info" }, "Broken.vst3" },
        { { "--plugin", bundle, "--in", scratch.path ("bad.wav"), "--out", scratch.path ("out.wav") }, "bad.wav" },
        { { "--plugin", bundle, "--in", scratch.path ("none.wav"), "--out", scratch.path ("out.wav") }, "none.wav" },
        { { "--plugin", bundle, "--info", "--set", "Wobble Knob=1" }, "Wobble Knob" },
        { { "--plugin", bundle, "--info", "--set", "OverSampling=16x" }, "16x" },
        { { "--plugin", bundle, "--info", "--set", "Comp Knob=90" }, "90" },
        { { "--plugin", bundle, "--info", "--state-in", scratch.path ("none.state") }, "none.state" },
        { { "--plugin", bundle, "--info", "--block", "0" }, "--block" },
        { { "--plugin", bundle, "--info", "--frobnicate" }, "--frobnicate" },
        { { "--plugin", bundle }, "nothing to do" },
        { renderWith ({ "--at", "0.05", "Wobble Knob=1" }), "Wobble Knob" },
        { renderWith ({ "--at", "0.05", "Comp Knob=90" }), "90" },
        { renderWith ({ "--at", "-1", "Comp Knob=9" }), "--at" },
        { renderWith ({ "--at", "0.05", "Comp Knob" }), "NAME=VALUE" },
        { renderWith ({ "--at", "0.2", "Comp Knob=9" }), "past the end" },
        { renderWith ({ "--at", "0.05" }), "--at needs 2 values" },
        { { "--plugin", bundle, "--info", "--at", "0", "Comp Knob=9" }, "--in or --demo" },
    };

    for (const auto& c : cases)
    {
        const auto run = RenderTool::run (c.arguments);
        const auto context = c.arguments.joinIntoString (" ");

        EXPECT_EQ (run.exitCode, 2) << context;
        // Errors must not reach standard output, where a script would take them for results.
        EXPECT_TRUE (run.standardOutput.isEmpty()) << context;
        const auto messages = run.toolMessages();
        // Ends the test if there is not exactly one message, as the next line reads the first.
        ASSERT_EQ (messages.size(), 1) << context << ": " << run.standardError;
        EXPECT_TRUE (messages[0].contains (c.named)) << context << ": " << messages[0];
    }

    // The cases that name an output share this path, so its absence shows that none of the refused
    // runs left a file behind.
    EXPECT_FALSE (scratch.file ("out.wav").exists());
}
