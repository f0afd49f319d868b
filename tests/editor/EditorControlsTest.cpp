/*
 * Drives an open editor through its controls and checks that they show, follow and change the
 * processor's state. Two tables list the knobs and the buttons with the parameter, look or picture
 * expected of each, and several tests loop over them, so a new row brings a control into those
 * checks. The fixture opens one editor per test on the base class's processor and finds controls
 * by component name and parameters by ID. Button clicks travel through the message queue, while
 * knobs, boxes and parameters are expected to have reached each other by the next line.
 */
#include "EditorTestSupport.h"

#include <BinaryData.h>


namespace
{
// The cast also accepts classes derived from Look. Every instantiation has the same signature, so
// the knob table can hold it as a plain function pointer.
template <typename Look>
bool isA (juce::LookAndFeel& look) { return dynamic_cast<Look*> (&look) != nullptr; }

// The component name and the parameter ID are separate fields because they can differ: sideKnob
// drives the parameter sidegainKnob.
struct KnobCase
{
    const char* name;
    const char* parameterId;
    // One flag for two expectations: the text ends in " Hz", and a value popup appears while the
    // knob is held.
    bool showsHzPopup;
    bool (*hasItsLook) (juce::LookAndFeel&);
};

// Row order does not matter to the tests that loop over this table, since each row is looked up by
// name. The stacking order of the children is checked against a list of its own.
const KnobCase knobCases[] {
    { "biasKnob", "biasKnob", false, isA<CustomLookAndFeel> },
    { "compKnob", "compKnob", false, isA<CustomLookAndFeel2> },
    { "sideKnob", "sidegainKnob", false, isA<CustomLookAndFeel2b> },
    { "kneeKnob", "kneeKnob", false, isA<CustomLookAndFeel4a> },
    { "releaseKnob", "releaseKnob", false, isA<CustomLookAndFeel4b> },
    { "mixKnob", "mixKnob", false, isA<CustomLookAndFeel4c> },
    { "lpfKnob", "lpfKnob", true, isA<CustomLookAndFeel2c> },
    { "hpfKnob", "hpfKnob", true, isA<CustomLookAndFeel2d> },
    { "inputGainKnob", "inputGainKnob", false, isA<CustomLookAndFeel3a> },
    { "outputGainKnob", "outputGainKnob", false, isA<CustomLookAndFeel3b> },
};

struct ButtonCase
{
    const char* name;
    const void* imageData;
    int imageSize;
    // Null also tells the picture test to expect the push button class; any other value rules that
    // class out.
    const char* parameterId; // none for the preset buttons
};

// The endings of the IDs carry meaning: those in "Power" are independent switches, those in
// "button" belong to the group of types that turn each other off.
const ButtonCase buttonCases[] {
    { "Save Button", BinaryData::Osterlind_save_55x55px_png, BinaryData::Osterlind_save_55x55px_pngSize, nullptr },
    { "Delete Button", BinaryData::Osterlind_delete_55x55px_png, BinaryData::Osterlind_delete_55x55px_pngSize, nullptr },
    { "Previous Preset Button", BinaryData::Osterlind_left_55x55px_png, BinaryData::Osterlind_left_55x55px_pngSize, nullptr },
    { "Next Preset Button", BinaryData::Osterlind_right_55x55px_png, BinaryData::Osterlind_right_55x55px_pngSize, nullptr },
    { "stereolock Button", BinaryData::StereoLink_Switch_png, BinaryData::StereoLink_Switch_pngSize, "stereolockPower" },
    { "poweR Button", BinaryData::Led_png, BinaryData::Led_pngSize, "powerPower" },
    { "sidechain Button", BinaryData::Sidechain_Button_png, BinaryData::Sidechain_Button_pngSize, "sidechainPower" },
    { "typeA Button", BinaryData::Sidechain_A_png, BinaryData::Sidechain_A_pngSize, "typeAbutton" },
    { "typeB Button", BinaryData::Sidechain_B_png, BinaryData::Sidechain_B_pngSize, "typeBbutton" },
    { "typeC Button", BinaryData::Sidechain_C_png, BinaryData::Sidechain_C_pngSize, "typeCbutton" },
    { "typeO Button", BinaryData::Led2_png, BinaryData::Led2_pngSize, "typeObutton" },
};

// Parallel to typeButtons: index i gives the parameter and the button of the same type. The order
// also sets the order of the text from typesOn().
const char* const typeIds[] { "typeAbutton", "typeBbutton", "typeCbutton", "typeObutton" };
const char* const typeButtons[] { "typeA Button", "typeB Button", "typeC Button", "typeO Button" };

// Builds a left-button event that names the component as both target and originator, so a slider's
// mouse handlers can be called directly. Position and time serve for the press as well, and the
// last argument says that the mouse has not been dragged.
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

    // The ID must be one the value tree state knows, as getParameter() gives null for others and
    // the result is dereferenced at once.
    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        return *processor->getValueTreeState().getParameter (id);
    }

    // The name must belong to a slider that is a direct child of the editor. ASSERT_NE cannot be
    // used in a function that returns a value, so EXPECT_NE records the name before the
    // dereference.
    juce::Slider& knob (const juce::String& name)
    {
        auto* slider = dynamic_cast<juce::Slider*> (childNamed (*editor, name));
        EXPECT_NE (slider, nullptr) << name;
        return *slider;
    }

    // Has the same precondition as knob(), and serves push buttons and toggles alike because both
    // derive from juce::Button.
    juce::Button& button (const juce::String& name)
    {
        auto* b = dynamic_cast<juce::Button*> (childNamed (*editor, name));
        EXPECT_NE (b, nullptr) << name;
        return *b;
    }

    // Works on the normalised value, so exactly 0.5 still counts as off.
    bool isOn (const juce::String& id) { return parameter (id).getValue() > 0.5f; }

    // Takes the host's path, so that listeners hear the change as they would hear automation.
    void setOn (const juce::String& id, bool on) { parameter (id).setValueNotifyingHost (on ? 1.0f : 0.0f); }

    /** Clicks as the user does: JUCE delivers the click through the message loop. */
    void click (const juce::String& name)
    {
        button (name).triggerClick();
        deliverQueuedMessages();
    }

    // Joins the IDs in typeIds order, so a single comparison shows both that the wanted type is on
    // and that no other one is.
    juce::String typesOn()
    {
        juce::StringArray on;
        for (auto* id : typeIds)
            if (isOn (id))
                on.add (id);
        return on.joinIntoString (" ");
    }


    // Being a member of the derived class, it is destroyed before the base class's processor, to
    // which the editor holds a reference.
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
        EXPECT_TRUE (c.hasItsLook (slider.getLookAndFeel())) << c.name;
    }

    // The two boxes are not in the knob table, but both must use the same look class.
    EXPECT_TRUE (isA<PresetLookAndFeel> (childOfType<PresetBox> (*editor)->getLookAndFeel()));
    EXPECT_TRUE (isA<PresetLookAndFeel> (oversamplingBoxOf (*editor)->getLookAndFeel()));
}

// Tries the link in both directions for each knob, then the value that a double-click restores.
TEST_F (EditorControlsTest, KnobsAndParametersFollowEachOther)
{
    for (const auto& c : knobCases)
    {
        SCOPED_TRACE (c.name);
        auto& slider = knob (c.name);
        auto& p = parameter (c.parameterId);
        // A thousandth of the knob's own range, so that wide and narrow ranges are held to the
        // same relative precision: a range of 40 units allows 0.04.
        const auto tolerance = 1.0e-3 * (slider.getMaximum() - slider.getMinimum());

        EXPECT_EQ (slider.getMinimum(), p.getNormalisableRange().start);
        EXPECT_EQ (slider.getMaximum(), p.getNormalisableRange().end);

        // The 0.3 is a place along the knob's travel, which a skewed range maps to some other
        // share of the values. The synchronous notification runs the listeners before the
        // parameter is read.
        slider.setValue (slider.proportionOfLengthToValue (0.3), juce::sendNotificationSync);
        EXPECT_NEAR (p.convertFrom0to1 (p.getValue()), slider.getValue(), tolerance);

        // Asks for another position than the one just set, so a slider that ignored its parameter
        // would be left behind and fail.
        p.setValueNotifyingHost (0.8f);
        EXPECT_NEAR (slider.getValue(), p.convertFrom0to1 (0.8f), tolerance);

        // A double-click returns the knob to the parameter's default, held to its range.
        EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
        EXPECT_NEAR (slider.getDoubleClickReturnValue(),
                     p.getNormalisableRange().snapToLegalValue (p.convertFrom0to1 (p.getDefaultValue())), tolerance);
    }

    // Pins one reset value as a number. The comparison in the loop takes both sides from the
    // running program and would follow a changed default without complaint.
    EXPECT_EQ (knob ("sideKnob").getDoubleClickReturnValue(), 1.0);
}

TEST_F (EditorControlsTest, OnlyTheFilterKnobsShowTheirValueWhileDragged)
{
    for (const auto& c : knobCases)
    {
        auto& slider = knob (c.name);
        const auto centre = slider.getLocalBounds().getCentre().toFloat();

        // Hovering is tried before the press, and must bring up no popup on the filter knobs
        // either.
        slider.mouseEnter (mouseEventOn (slider, centre));
        EXPECT_EQ (slider.getCurrentPopupDisplay(), nullptr) << c.name << " shows its value on hover";

        slider.mouseDown (mouseEventOn (slider, centre));
        // Read straight after the press, with no message loop in between, so the popup has to
        // exist by the time mouseDown() returns.
        auto* popup = slider.getCurrentPopupDisplay();
        // Works both ways: a filter knob without a popup fails, and so does any other knob with
        // one.
        EXPECT_EQ (popup != nullptr, c.showsHzPopup) << c.name;

        if (popup != nullptr)
        {
            // A popup that is a child of the editor stays inside its window; without a parent,
            // JUCE would open it as a window on the desktop.
            EXPECT_EQ (popup->getParentComponent(), editor.get()) << c.name;
            EXPECT_TRUE (slider.getTextFromValue (slider.getValue()).endsWith (" Hz")) << c.name;
        }

        // Completes the gesture, so that no knob is still pressed or hovered when the next one
        // gets its events.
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
        // ComboBox keeps ID 0 for "nothing selected", so IDs run one ahead of the choice indexes.
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    // Casting to a reference throws if the parameter is of another type, so the test fails here
    // rather than on a null pointer.
    auto& os = dynamic_cast<juce::AudioParameterChoice&> (parameter ("os"));

    // The order makes each later step a real change. With four choices, index 2 is followed by
    // picking 3, then 0 by 1, 3 by 0 (the modulo wraps) and 1 by 2, so the parameter never moves
    // to what the box already shows.
    for (const int index : { 2, 0, 3, 1 })
    {
        os.setValueNotifyingHost (os.convertTo0to1 ((float) index));
        EXPECT_EQ (box.getSelectedItemIndex(), index);

        const auto picked = (index + 1) % box.getNumItems();
        box.setSelectedItemIndex (picked, juce::sendNotificationSync);
        EXPECT_EQ (os.getIndex(), picked);
    }
}

// JUCE paints children in this order and looks for the one under the mouse in reverse, so a
// control added elsewhere in the sequence could cover another or take its clicks.
TEST_F (EditorControlsTest, ChildrenAreStackedInTheOrderTheyWereAdded)
{
    juce::StringArray order;

    for (auto* c : editor->getChildren())
    {
        // JUCE adds the corner resizer itself when an editor is resizable, so it is not counted
        // among the controls.
        if (dynamic_cast<juce::ResizableCornerComponent*> (c) != nullptr)
            continue;

        // PresetBox has to be tested before ComboBox: it is a combo box too, and the other way
        // round both boxes would be listed as osBox.
        if (dynamic_cast<PresetBox*> (c) != nullptr)
            order.add ("presetBox");
        else if (dynamic_cast<juce::ComboBox*> (c) != nullptr)
            order.add ("osBox");
        else if (dynamic_cast<FilmStripComponent*> (c) != nullptr)
            order.add ("vuStrip");
        else
            order.add (c->getName());
    }

    EXPECT_EQ (order.joinIntoString (" "),
               "biasKnob compKnob sideKnob kneeKnob releaseKnob mixKnob lpfKnob hpfKnob inputGainKnob outputGainKnob "
               "vuStrip vuStrip presetBox Save Button Delete Button Previous Preset Button Next Preset Button "
               "stereolock Button poweR Button sidechain Button typeA Button typeB Button typeC Button typeO Button osBox");
}

TEST_F (EditorControlsTest, AClosedEditorNoLongerMarksThePresetModified)
{
    auto& state = processor->getValueTreeState().state;
    const juce::Identifier modified { "Preset_Has_Been_Modified" };

    // The open round goes first and proves that this change does set the flag; without it, the
    // closed round could pass for the wrong reason. After the reset the editor stays closed, so
    // the rounds cannot be swapped.
    for (const bool open : { true, false })
    {
        // The open round leaves the flag set, so it has to be cleared for the closed one.
        state.setProperty (modified, false, nullptr);

        if (! open)
            editor.reset();

        // Two different values, so that the second round is a change as well and its wait cannot
        // be satisfied by what the first one left in the tree.
        const auto value = open ? 5.0f : -5.0f;
        setRaw (*processor, "compKnob", value);
        // The state tree copies parameter values on a timer, later than the parameter itself
        // changes. Only when the value has arrived have the tree's listeners had their chance to
        // set the flag, which gives a flag that is still false its meaning.
        ASSERT_TRUE (pumpUntil ([&] {
            return std::abs ((float) state.getChildWithProperty ("id", "compKnob")["value"] - value) < parameterTolerance;
        }));

        EXPECT_EQ ((bool) state[modified], open);
    }
}
TEST_F (EditorControlsTest, ButtonsShowTheirOwnPictures)
{
    for (const auto& c : buttonCases)
    {
        auto& b = button (c.name);
        // ImageCache identifies embedded data by its address, so this returns the very image the
        // button should hold and not a second decoded copy.
        const auto expected = juce::ImageCache::getFromMemory (c.imageData, c.imageSize);
        ASSERT_TRUE (expected.isValid()) << c.name;

        const juce::Image* shown = nullptr;
        // Each class has its own image member. For a button of neither class the pointer stays
        // null, and the assertion below stops the test.
        if (auto* push = dynamic_cast<RadodEdevavuSimpleButton*> (&b))
            shown = &push->image;
        else if (auto* toggle = dynamic_cast<Retrotogglebutton*> (&b))
            shown = &toggle->image;

        ASSERT_NE (shown, nullptr) << c.name;
        EXPECT_EQ (dynamic_cast<RadodEdevavuSimpleButton*> (&b) != nullptr, c.parameterId == nullptr) << c.name;
        // Comparing two juce::Image objects asks whether they share pixel data, not whether they
        // look alike. An equal picture decoded separately would fail.
        EXPECT_TRUE (*shown == expected) << c.name;
    }
}

TEST_F (EditorControlsTest, SwitchesAndTheirParametersFollowEachOther)
{
    for (const auto& c : buttonCases)
    {
        const juce::String id = c.parameterId != nullptr ? c.parameterId : "";
        // Leaves stereolock, poweR and sidechain. The push buttons have no parameter, and the type
        // switches influence one another, so they have a test of their own.
        if (! id.endsWith ("Power"))
            continue;

        const juce::String name = c.name;
        auto& b = button (name);
        SCOPED_TRACE (name);

        // Two clicks cover both directions whatever state the switch starts in, and bring it back
        // there.
        for (int clickCount = 0; clickCount < 2; ++clickCount)
        {
            const auto wasOn = isOn (id);
            ASSERT_EQ (b.getToggleState(), wasOn);
            click (name);
            EXPECT_EQ (isOn (id), ! wasOn);
            EXPECT_EQ (b.getToggleState(), ! wasOn);
        }

        // Whatever the clicks left behind, the last two steps are real changes that must reach the
        // button.
        for (const bool on : { false, true, false })
        {
            setOn (id, on);
            EXPECT_EQ (b.getToggleState(), on);
        }
    }
}

TEST_F (EditorControlsTest, TypeSwitchesTurnEachOtherOff)
{
    struct Case { const char* clicked; const char* expectedOn; };
    const Case cases[] {
        { "typeB Button", "typeBbutton" },
        { "typeB Button", "typeBbutton" }, // clicking the one that is on leaves it on
        { "typeO Button", "typeObutton" },
        { "typeA Button", "typeAbutton" },
        { "typeC Button", "typeCbutton" },
    };

    // The editor stays open throughout, so each click starts from the type that the row before
    // left on.
    for (const auto& c : cases)
    {
        click (c.clicked);
        EXPECT_EQ (typesOn(), c.expectedOn) << c.clicked;

        // Checks all four pairs, since a switch turned off by another one must also look off.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (button (typeButtons[i]).getToggleState(), isOn (typeIds[i])) << typeButtons[i];
    }

    // A host that turns a second type on turns the first one off.
    setOn ("typeAbutton", true);
    // The last row left typeC on. It has to be off already when setValueNotifyingHost() returns,
    // because no messages are delivered in between.
    EXPECT_EQ (typesOn(), "typeAbutton");
}

TEST_F (EditorControlsTest, AnEditorOpenedOnSeveralTypesLeavesTheLastOneOn)
{
    struct Case { juce::StringArray on; const char* left; };
    // The type left on is the one that comes last in typeIds: with A and C set, C stays. When none
    // is set, opening an editor must not turn one on.
    const Case cases[] {
        { { "typeAbutton", "typeCbutton" }, "typeCbutton" },
        { { "typeAbutton", "typeBbutton", "typeCbutton", "typeObutton" }, "typeObutton" },
        { { "typeBbutton" }, "typeBbutton" },
        { {}, "" },
    };

    for (const auto& c : cases)
    {
        // Closed before the parameters change, because an open editor would turn types off while
        // they are being set and the new one would not meet several at once.
        editor.reset();
        // Writes the types that should be off as well, so nothing carries over from the row
        // before.
        for (auto* id : typeIds)
            setOn (id, c.on.contains (id));

        editor = openEditor();
        EXPECT_EQ (typesOn(), c.left);
    }
}

// Takes one preset from saving through stepping to deletion, with each button acting on what the
// previous one left.
TEST_F (EditorControlsTest, PresetButtonsWorkThePresetBox)
{
    auto& box = *childOfType<PresetBox> (*editor);
    const auto folder = home.presetFolder();
    ScriptedChooser chooser;
    chooser.attachTo (processor->getPresetManager());

    // The presets loaded on the way all hold the processor's present state, so stepping through
    // them has to leave every value as it was. This list, taken before and after, shows it.
    const auto parameterValues = [this]
    {
        juce::StringArray values;
        for (auto* p : processor->getParameters())
            values.add (juce::String (p->getValue()));
        return values;
    };
    const auto before = parameterValues();

    chooser.answer = folder.getChildFile ("Mine.rcp");
    click ("Save Button");
    EXPECT_EQ (chooser.requests.size(), 1u);
    EXPECT_TRUE (chooser.answer.existsAsFile());

    // These files go straight to disk without the box being told, so its list has to be rebuilt
    // before the buttons can reach them.
    for (auto* name : { "A", "B" })
        writeBytes (folder.getChildFile (juce::String (name) + ".rcp"), stateOf (*processor));
    box.rebuildList();

    // A, B, Default, Mine: "Mine" is current.
    ASSERT_EQ (box.getNumItems(), 4);
    ASSERT_EQ (box.getText(), "Mine");

    struct Step { const char* button; const char* shown; };
    // From Mine, the last of four, Next wraps to A and goes on to B; Previous returns to A and
    // wraps back to Mine. Both directions cross the end once, and Default is not loaded on the
    // way.
    const Step steps[] { { "Next Preset Button", "A" }, { "Next Preset Button", "B" },
                         { "Previous Preset Button", "A" }, { "Previous Preset Button", "Mine" } };

    for (const auto& step : steps)
    {
        click (step.button);
        deliverQueuedMessages(); // the box loads the preset it moved to
        EXPECT_EQ (box.getText(), step.shown) << step.button;
    }

    // The steps ended on Mine, so that is the preset to go.
    click ("Delete Button");
    EXPECT_FALSE (folder.getChildFile ("Mine.rcp").exists());
    EXPECT_EQ (box.getNumItems(), 3);

    // Still the one request made by the save: stepping and deleting must not ask for a file.
    EXPECT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (parameterValues(), before);
}

TEST_F (EditorControlsTest, BothNeedlesShowTheProcessorsVuValue)
{
    // Listed in child order, because the same index picks the strip here and the needle in the
    // editor.
    const std::pair<const void*, int> strips[] { { BinaryData::VU1_x77_png, BinaryData::VU1_x77_pngSize },
                                                 { BinaryData::VU2_x77_png, BinaryData::VU2_x77_pngSize } };

    // The needles' strips decode off the message thread after the editor opens.
    juce::SharedResourcePointer<EditorArtwork>()->waitUntilReady();

    for (const auto& [level, frame] : { std::pair (0.0f, 0), std::pair (1.0f, 76) })
    {
        // Both needles read this one value. The snapshot below makes them paint, so no timer tick
        // has to be awaited.
        processor->vuLevel = level;

        for (int i = 0; i < 2; ++i)
        {
            auto* needle = childOfType<FilmStripComponent> (*editor, i);
            ASSERT_NE (needle, nullptr);

            const auto strip = juce::ImageCache::getFromMemory (strips[i].first, strips[i].second);
            // Frames lie one below the other, so frame 76 starts at 76 times this height. The
            // integer division leaves surplus rows at the bottom out of account.
            const auto frameHeight = strip.getHeight() / 77;
            const auto expected = strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
            // The snapshot is taken in the needle's local size, before the transform that fits it
            // to the window, so a frame is drawn one to one and can be compared exactly.
            const auto shown = needle->createComponentSnapshot (needle->getLocalBounds());
            ASSERT_EQ (shown.getBounds(), expected.getBounds());

            // Samples every fifth pixel in both directions and counts the differences, which gives
            // one message per needle instead of one per pixel.
            int differing = 0;
            for (int y = 0; y < shown.getHeight(); y += 5)
                for (int x = 0; x < shown.getWidth(); x += 5)
                    if (shown.getPixelAt (x, y).getARGB() != expected.getPixelAt (x, y).getARGB())
                        ++differing;

            EXPECT_EQ (differing, 0) << "needle " << i + 1 << " at " << level;
        }
    }
}
} // namespace
