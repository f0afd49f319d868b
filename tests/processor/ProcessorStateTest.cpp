/*
 * Checks how the processor saves its state to a block of bytes and restores it, including blocks
 * that are damaged, incomplete or of another type. The bytes are a JUCE ValueTree with one child
 * per parameter, so most tests copy the live tree, alter the copy, write it out and restore it.
 * Results are read in two places: the live parameter values and the tree saved afterwards. The
 * fixture is built anew for each test, so each one starts from the defaults.
 */
#include "VevozirivAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Bytes that hold no tree give an invalid one, on which hasType is false.
juce::ValueTree treeOf (const juce::MemoryBlock& blob)
{
    return juce::ValueTree::readFromData (blob.getData(), blob.getSize());
}

// Writes in the same format as the processor, so its result can be passed to restore or compared
// byte by byte.
juce::MemoryBlock blobOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream stream (blob, false);
    tree.writeToStream (stream);
    return blob;
}

void restore (VevozirivAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
}

float raw (VevozirivAudioProcessor& processor, const char* id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

// Takes the value in the parameter's own units and normalises it, because JUCE sets parameters
// from 0 to 1. The value goes through the host notification like a user's change and ends up
// snapped to the interval.
void setRaw (VevozirivAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

juce::MemoryBlock stateOf (VevozirivAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

// Finds the child by its "id" property, as all parameter children share one type. The returned
// tree shares its data with root, so changing it changes root; with no match it is invalid.
juce::ValueTree paramChild (const juce::ValueTree& root, const char* id)
{
    return root.getChildWithProperty ("id", id);
}

class ProcessorState : public ::testing::Test
{
protected:
    VevozirivAudioProcessor processor;
};

TEST_F (ProcessorState, FreshStateHoldsEveryParameterWithItsDefault)
{
    const auto root = treeOf (stateOf (processor));

    ASSERT_TRUE (root.hasType ("DidiReredav"));
    EXPECT_EQ (root.getNumChildren(), 18);

    // Values in the parameters' own units, with "os" as an index. The order does not matter, since
    // each child is looked up by id.
    const std::pair<const char*, double> defaults[] = {
        { "biasKnob", 0 }, { "compKnob", 0 }, { "sidegainKnob", 1 }, { "kneeKnob", 0 },
        { "releaseKnob", 1 }, { "mixKnob", 100 }, { "lpfKnob", 20000 }, { "hpfKnob", 20 },
        { "inputGainKnob", 0 }, { "outputGainKnob", 0 }, { "stereolockPower", 1 }, { "powerPower", 1 },
        { "sidechainPower", 0 }, { "typeAbutton", 1 }, { "typeBbutton", 0 }, { "typeCbutton", 0 },
        { "typeObutton", 0 }, { "os", 0 },
    };

    for (const auto& [id, value] : defaults)
    {
        const auto child = paramChild (root, id);
        ASSERT_TRUE (child.isValid()) << id;
        EXPECT_TRUE (child.hasType ("PARAM")) << id;
        // Snapping to the interval leaves the centre of a +-24 range a hair off 0.
        EXPECT_NEAR (static_cast<double> (child["value"]), value, 1e-5) << id;
    }
}

TEST_F (ProcessorState, StateIsJucesValueTreeStreamAndNothingElse)
{
    const auto blob = stateOf (processor);
    EXPECT_EQ (blob, blobOf (processor.getValueTreeState().state));
}

TEST_F (ProcessorState, GettingStateReplacesWhatTheBlockHeld)
{
    juce::MemoryBlock blob (4096, true);
    // The old content must be replaced, not appended to or partly overwritten; leftover bytes
    // before or after the state would break the equality.
    blob.fillWith (0x5a);

    processor.getStateInformation (blob);

    EXPECT_EQ (blob, blobOf (processor.getValueTreeState().state));
}

TEST_F (ProcessorState, RestoringAFreshStateBringsEveryParameterBack)
{
    VevozirivAudioProcessor fresh;
    const auto defaults = stateOf (fresh);

    // Sends each parameter to the end farther from its default, so none can pass by having stayed
    // where it was. For example sidegainKnob, default 0 when normalised, goes to 1, which is 4.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue() > 0.5f ? 0.0f : 1.0f);

    restore (processor, defaults);

    for (auto* parameter : processor.getParameters())
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue())
            << dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
}

TEST_F (ProcessorState, StoredValuesAreClampedAndSnappedIntoTheirRanges)
{
    // The first two and the last lie outside their ranges and land on the nearest limit. The
    // release value 2.4 is inside 1 to 6 but between steps of 1, so it becomes 2.
    const struct { const char* id; double stored; float expected; } cases[] = {
        { "compKnob", 90.0, 60.0f },
        { "sidegainKnob", 0.0, 1.0f },
        { "releaseKnob", 2.4, 2.0f },
        { "mixKnob", -5.0, 1.0f },
    };

    auto root = processor.getValueTreeState().state.createCopy();
    for (const auto& c : cases)
        paramChild (root, c.id).setProperty ("value", c.stored, nullptr);

    // The expected result 1 is also this parameter's default, so it is moved away first; otherwise
    // a restore that did nothing would pass.
    setRaw (processor, "sidegainKnob", 3.0f);
    restore (processor, blobOf (root));

    for (const auto& c : cases)
        EXPECT_EQ (raw (processor, c.id), c.expected) << c.id;
}

// The child is there but holds no value, so the parameter goes to its default 0 and does not keep
// the 30 set before.
TEST_F (ProcessorState, AChildWithoutValueRestoresTheDefault)
{
    setRaw (processor, "compKnob", 30.0f);

    auto root = processor.getValueTreeState().state.createCopy();
    paramChild (root, "compKnob").removeProperty ("value", nullptr);
    restore (processor, blobOf (root));

    EXPECT_EQ (raw (processor, "compKnob"), 0.0f);
}

// Unlike a child without a value, a child that is absent leaves the parameter at 30. The next save
// then contains a new child with that current value, so a saved state is complete again.
TEST_F (ProcessorState, AMissingChildLeavesItsParameterAloneAndIsAddedBack)
{
    setRaw (processor, "compKnob", 30.0f);

    auto root = processor.getValueTreeState().state.createCopy();
    root.removeChild (paramChild (root, "compKnob"), nullptr);
    restore (processor, blobOf (root));

    EXPECT_EQ (raw (processor, "compKnob"), 30.0f);
    const auto restored = treeOf (stateOf (processor));
    EXPECT_EQ (static_cast<double> (paramChild (restored, "compKnob")["value"]), 30.0);
}

TEST_F (ProcessorState, UnreadableBlobsChangeNothing)
{
    setRaw (processor, "kneeKnob", 40.0f);
    // Taken with a value other than the default, so falling back to defaults would be noticed as
    // well as any other change.
    const auto before = stateOf (processor);

    const juce::MemoryBlock garbage[] = {
        juce::MemoryBlock(),
        juce::MemoryBlock (16, true),          // starts with a zero byte: an empty type name
    };

    for (const auto& blob : garbage)
    {
        restore (processor, blob);
        EXPECT_EQ (stateOf (processor), before);
        EXPECT_EQ (raw (processor, "kneeKnob"), 40.0f);
    }

    // A null pointer with no size must be ignored just like an empty block.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (stateOf (processor), before);
}

TEST_F (ProcessorState, ATruncatedBlobIsTakenForWhatItHolds)
{
    setRaw (processor, "kneeKnob", 40.0f);
    auto blob = stateOf (processor);
    // The root's type name stands at the beginning and survives the cut, while children towards
    // the end are lost.
    blob.setSize (blob.getSize() / 2);

    restore (processor, blob);

    EXPECT_TRUE (processor.getValueTreeState().state.hasType ("DidiReredav"));
    const auto written = treeOf (stateOf (processor));
    // Which values survive depends on where the cut falls, so only their presence is checked: each
    // parameter must have a child with a value in the next save.
    for (auto* parameter : processor.getParameters())
    {
        const auto& id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        EXPECT_TRUE (written.getChildWithProperty ("id", id).hasProperty ("value")) << id;
    }
}

// The root's type is not checked on restoring: the foreign tree replaces the old one, and its type
// and properties appear in the next save.
TEST_F (ProcessorState, ATreeOfAnotherTypeIsAcceptedAndWrittenBack)
{
    juce::ValueTree other ("SomethingElse");
    other.setProperty ("Current_Selected_Preset", "Imported", nullptr);
    juce::ValueTree child ("PARAM");
    child.setProperty ("id", "kneeKnob", nullptr);
    child.setProperty ("value", 55.0, nullptr);
    other.appendChild (child, nullptr);

    restore (processor, blobOf (other));

    EXPECT_FLOAT_EQ (raw (processor, "kneeKnob"), 55.0f);
    const auto written = treeOf (stateOf (processor));
    EXPECT_TRUE (written.hasType ("SomethingElse"));
    EXPECT_EQ (written["Current_Selected_Preset"].toString(), "Imported");
    // One child came with the tree, and the other 17 were added for the parameters it lacked.
    EXPECT_EQ (written.getNumChildren(), 18);
}
} // namespace

namespace
{
// JUCE carries parameter changes into the tree from a timer. No time passes here for it to run, so
// saving has to bring the tree up to date itself.
TEST_F (ProcessorState, AChangeIsInTheStateAtOnce)
{
    setRaw (processor, "compKnob", 30.0f);

    const auto saved = treeOf (stateOf (processor));

    EXPECT_FLOAT_EQ (static_cast<float> (paramChild (saved, "compKnob")["value"]), 30.0f);
}
} // namespace
