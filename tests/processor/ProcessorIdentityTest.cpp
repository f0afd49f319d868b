/*
 * Checks what a host learns about the plug-in before any audio runs: the channel layouts it
 * accepts, its name and capabilities, its single program, its editor and its oversampling choices.
 * Each test asks a newly built processor directly, with no call to prepare it for playing.
 */
#include "VevozirivAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout with exactly one input and one output bus, as the processor itself has.
juce::AudioProcessor::BusesLayout layoutOf (const Set& in, const Set& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

struct LayoutCase
{
    const char* description;
    Set in, out;
    bool supported;
};

TEST (ProcessorIdentity, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    // Equal input and output are not enough: two disabled buses match but are refused. Nor is the
    // channel count, since two discrete channels are not the stereo set.
    const LayoutCase cases[] = {
        { "mono to mono", Set::mono(), Set::mono(), true },
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
        { "mono to stereo", Set::mono(), Set::stereo(), false },
        { "stereo to mono", Set::stereo(), Set::mono(), false },
        { "stereo to disabled", Set::stereo(), Set::disabled(), false },
        { "disabled to stereo", Set::disabled(), Set::stereo(), false },
        { "disabled to disabled", Set::disabled(), Set::disabled(), false },
        { "5.1 to 5.1", Set::create5point1(), Set::create5point1(), false },
        { "two discrete channels", Set::discreteChannels (2), Set::discreteChannels (2), false },
    };

    VevozirivAudioProcessor processor;

    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (layoutOf (c.in, c.out)), c.supported) << c.description;
}

TEST (ProcessorIdentity, ReportsItsFixedIdentity)
{
    VevozirivAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Osterlind");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    // Null tells the host that there is no dedicated bypass parameter; "powerPower" is an ordinary
    // one.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    // The layout before a host has chosen any is stereo in and out.
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST (ProcessorIdentity, HasOneProgramNamedDefaultThatCannotBeChanged)
{
    VevozirivAudioProcessor processor;

    EXPECT_EQ (processor.getNumPrograms(), 1);

    // Both changes are tried before anything is read back. Program 3 does not exist, and renaming
    // 0 must have no effect although it does.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");

    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");

    // One index below the only program, the first one above it and one further off: they give an
    // empty name.
    for (int index : { -1, 1, 7 })
        EXPECT_TRUE (processor.getProgramName (index).isEmpty()) << index;
}

TEST (ProcessorIdentity, CreatesAnEditorForItself)
{
    VevozirivAudioProcessor processor;
    // The editor's own settings folder is a system folder: keep it in the test's home.
    processor.editorSettingsFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("settings");
    // The caller owns the editor. Declared after the processor, it is destroyed first, as JUCE
    // requires, since an editor refers to its processor until the end.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getAudioProcessor(), &processor);
}

// The parameter stands for a position in this list, 0 for "off" up to 3 for "8x", so a different
// order would give stored settings another meaning. The processor's own list and the parameter's
// must agree.
TEST (ProcessorIdentity, OffersTheFourOversamplingChoicesInOrder)
{
    VevozirivAudioProcessor processor;
    auto* os = dynamic_cast<juce::AudioParameterChoice*> (processor.getValueTreeState().getParameter ("os"));

    ASSERT_NE (os, nullptr);
    const juce::StringArray expected { "off", "2x", "4x", "8x" };
    EXPECT_EQ (processor.oversamplingChoices, expected);
    EXPECT_EQ (os->choices, expected);
}
} // namespace
