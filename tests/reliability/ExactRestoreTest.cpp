// A restored state must bring back exactly the sound that was saved: the same
// raw parameter values, and bit for bit the same output for the same input.

#include "ProcessorChecks.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Prepares the processor itself, so both instances compared start from a prepareToPlay with the
// same rate and block size. The programme starts at position 0 each time, which gives both the
// same input.
juce::AudioBuffer<float> render (VevozirivAudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    // 40 blocks are 20480 samples, about 0.43 s. The length must stay a multiple of blockSize, or
    // the last view in the loop would reach past the end.
    juce::AudioBuffer<float> output (2, 40 * blockSize);
    ProcessorChecks::fillProgramme (output, sampleRate, 0, 0.8f);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, blockSize);
        processor.processBlock (block, midi);
    }

    return output;
}

// Compares bytes rather than values, so even 0.0 and -0.0 count as different. The channel count
// comes from a, and b must have at least as many.
void expectBitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        ASSERT_EQ (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel),
                                sizeof (float) * (size_t) a.getNumSamples()), 0)
            << "channel " << channel;
}

void expectSameRawValues (VevozirivAudioProcessor& a, VevozirivAudioProcessor& b)
{
    for (auto* parameter : a.getParameters())
    {
        // The cast to a reference throws std::bad_cast if a parameter is not a
        // RangedAudioParameter, so no parameter is skipped silently.
        const auto& id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).paramID;
        EXPECT_EQ (ProcessorChecks::raw (a, id), ProcessorChecks::raw (b, id)) << id;
    }
}

// Everything moved from its default; optionally with the chain left audible
// (power on, the type stage in), so the output shows what the state holds.
void changeEverything (VevozirivAudioProcessor& processor, bool keepAudible)
{
    ProcessorChecks::changeEveryParameterFromItsDefault (processor);

    // These two are set after the general change, which moved them as well, and before the tree
    // settles, so that the saved state holds the audible values.
    if (keepAudible)
        for (const auto& [id, value] : { std::pair { "powerPower", 1.0f }, std::pair { "typeObutton", 0.0f } })
            processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (value);

    // Parameter changes reach JUCE's state tree later than the raw values, so the tree has to
    // catch up before a caller saves it. A failed ASSERT leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE (ProcessorChecks::settleStateTree (processor));
}

enum class Route { hostState, presetFile };

struct RestoreCase
{
    const char* name;
    bool keepAudible;
    Route route;
};

class ExactRestore : public ::testing::TestWithParam<RestoreCase>
{
};

TEST_P (ExactRestore, FreshInstanceSoundsBitIdentical)
{
    const auto& c = GetParam();
    VevozirivAudioProcessor original;
    changeEverything (original, c.keepAudible);

    VevozirivAudioProcessor restored;

    if (c.route == Route::hostState)
    {
        ProcessorChecks::restore (restored, ProcessorChecks::stateOf (original));
    }
    else
    {
        // Unique across the test processes that run in parallel.
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("osterlind-restore-" + juce::Uuid().toString());
        ASSERT_TRUE (folder.createDirectory());
        const auto preset = folder.getChildFile ("Everything.rcp");
        original.getPresetManager().savePreset (preset);
        // The preset has to be loaded before the folder is deleted, since the file exists only
        // there.
        restored.getPresetManager().loadPreset (preset);
        folder.deleteRecursively();
    }

    // Comparing the raw values first names the parameter that was not restored; the audio
    // comparison could only name a channel.
    expectSameRawValues (original, restored);
    expectBitIdentical (render (original), render (restored));
}

INSTANTIATE_TEST_SUITE_P (Cases, ExactRestore,
                          ::testing::Values (RestoreCase { "EveryParameter", false, Route::hostState },
                                             RestoreCase { "EveryParameterAudible", true, Route::hostState },
                                             RestoreCase { "PresetFileAudible", true, Route::presetFile }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
