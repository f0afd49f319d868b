#include "EditorTestSupport.h"
#include "PresetBox.h"

namespace
{
struct KnobCase
{
    const char* name;
    const char* parameterId;
    bool showsHzPopup;
};

const KnobCase knobCases[] {
    { "biasKnob", "biasKnob", false },
    { "compKnob", "compKnob", false },
    { "sideKnob", "sidegainKnob", false },
    { "kneeKnob", "kneeKnob", false },
    { "releaseKnob", "releaseKnob", false },
    { "mixKnob", "mixKnob", false },
    { "lpfKnob", "lpfKnob", true },
    { "hpfKnob", "hpfKnob", true },
    { "inputGainKnob", "inputGainKnob", false },
    { "outputGainKnob", "outputGainKnob", false },
};

juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position, int clicks = 1)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return { source, position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, clicks, false };
}

class EditorControlsTest : public EditorTest
{
protected:
    void SetUp() override { editor = openEditor(); }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        return *processor->getValueTreeState().getParameter (id);
    }

    juce::Slider& knob (const juce::String& name)
    {
        auto* slider = dynamic_cast<juce::Slider*> (childNamed (*editor, name));
        EXPECT_NE (slider, nullptr) << name;
        return *slider;
    }


    std::unique_ptr<VevozirivAudioProcessorEditor> editor;
};

TEST_F (EditorControlsTest, KnobsAreRotaryDragsWithoutTextBoxes)
{
    for (const auto& c : knobCases)
    {
        auto& slider = knob (c.name);
        EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag) << c.name;
        EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox) << c.name;
        EXPECT_EQ (slider.getTextValueSuffix(), c.showsHzPopup ? " Hz" : "") << c.name;
    }
}

TEST_F (EditorControlsTest, KnobsAndParametersFollowEachOther)
{
    for (const auto& c : knobCases)
    {
        SCOPED_TRACE (c.name);
        auto& slider = knob (c.name);
        auto& p = parameter (c.parameterId);
        const auto tolerance = 1.0e-3 * (slider.getMaximum() - slider.getMinimum());

        EXPECT_EQ (slider.getMinimum(), p.getNormalisableRange().start);
        EXPECT_EQ (slider.getMaximum(), p.getNormalisableRange().end);

        slider.setValue (slider.proportionOfLengthToValue (0.3), juce::sendNotificationSync);
        EXPECT_NEAR (p.convertFrom0to1 (p.getValue()), slider.getValue(), tolerance);

        p.setValueNotifyingHost (0.8f);
        EXPECT_NEAR (slider.getValue(), p.convertFrom0to1 (0.8f), tolerance);

        // A double-click returns the knob to the parameter's default, held to its range.
        EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
        EXPECT_NEAR (slider.getDoubleClickReturnValue(),
                     p.getNormalisableRange().snapToLegalValue (p.convertFrom0to1 (p.getDefaultValue())), tolerance);
    }

    EXPECT_EQ (knob ("sideKnob").getDoubleClickReturnValue(), 1.0);
}

TEST_F (EditorControlsTest, OnlyTheFilterKnobsShowTheirValueWhileDragged)
{
    for (const auto& c : knobCases)
    {
        auto& slider = knob (c.name);
        const auto centre = slider.getLocalBounds().getCentre().toFloat();

        slider.mouseEnter (mouseEventOn (slider, centre));
        EXPECT_EQ (slider.getCurrentPopupDisplay(), nullptr) << c.name << " shows its value on hover";

        slider.mouseDown (mouseEventOn (slider, centre));
        auto* popup = slider.getCurrentPopupDisplay();
        EXPECT_EQ (popup != nullptr, c.showsHzPopup) << c.name;

        if (popup != nullptr)
        {
            EXPECT_EQ (popup->getParentComponent(), editor.get()) << c.name;
            EXPECT_TRUE (slider.getTextFromValue (slider.getValue()).endsWith (" Hz")) << c.name;
        }

        slider.mouseUp (mouseEventOn (slider, centre));
        slider.mouseExit (mouseEventOn (slider, centre));
    }
}

TEST_F (EditorControlsTest, OversamplingBoxListsTheChoicesAndFollowsOs)
{
    auto* found = oversamplingBoxOf (*editor);
    ASSERT_NE (found, nullptr);
    auto& box = *found;
    ASSERT_EQ (box.getNumItems(), processor->oversamplingChoices.size());

    for (int i = 0; i < box.getNumItems(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), processor->oversamplingChoices[i]);
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    auto& os = dynamic_cast<juce::AudioParameterChoice&> (parameter ("os"));

    for (const int index : { 2, 0, 3, 1 })
    {
        os.setValueNotifyingHost (os.convertTo0to1 ((float) index));
        EXPECT_EQ (box.getSelectedItemIndex(), index);

        const auto picked = (index + 1) % box.getNumItems();
        box.setSelectedItemIndex (picked, juce::sendNotificationSync);
        EXPECT_EQ (os.getIndex(), picked);
    }
}

TEST_F (EditorControlsTest, ChildrenAreStackedInTheOrderTheyWereAdded)
{
    juce::StringArray order;

    for (auto* c : editor->getChildren())
    {
        if (dynamic_cast<juce::ResizableCornerComponent*> (c) != nullptr)
            continue;

        if (dynamic_cast<PresetBox*> (c) != nullptr)
            order.add ("presetBox");
        else if (dynamic_cast<juce::ComboBox*> (c) != nullptr)
            order.add ("osBox");
        else
            order.add (c->getName());
    }

    EXPECT_EQ (order.joinIntoString (" "),
               "biasKnob compKnob sideKnob kneeKnob releaseKnob mixKnob lpfKnob hpfKnob inputGainKnob outputGainKnob "
               "presetBox osBox");
}

TEST_F (EditorControlsTest, AClosedEditorNoLongerMarksThePresetModified)
{
    auto& state = processor->getValueTreeState().state;
    const juce::Identifier modified { "Preset_Has_Been_Modified" };

    for (const bool open : { true, false })
    {
        state.setProperty (modified, false, nullptr);

        if (! open)
            editor.reset();

        const auto value = open ? 5.0f : -5.0f;
        setRaw (*processor, "compKnob", value);
        ASSERT_TRUE (pumpUntil ([&] {
            return std::abs ((float) state.getChildWithProperty ("id", "compKnob")["value"] - value) < parameterTolerance;
        }));

        EXPECT_EQ ((bool) state[modified], open);
    }
}
} // namespace
