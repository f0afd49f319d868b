#include "PresetTestSupport.h"
#include "PresetBox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const juce::Identifier currentId { "Current_Selected_Preset" };
const juce::Identifier modifiedId { "Preset_Has_Been_Modified" };

/** The menu as text: items as "name#id", sub-menus as "name{...}", disabled
    entries marked "(off)". */
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    for (juce::PopupMenu::MenuItemIterator iterator (menu); iterator.next();)
    {
        const auto& item = iterator.getItem();
        const juce::String off = item.isEnabled ? "" : "(off)";

        if (item.subMenu != nullptr)
            parts.add (item.text + off + "{" + describe (*item.subMenu) + "}");
        else
            parts.add (item.text + "#" + juce::String (item.itemID) + off + (item.isTicked ? "(ticked)" : ""));
    }

    return parts.joinIntoString (" ");
}

class PresetBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<VevozirivAudioProcessor>();
        chooser.attachTo (manager());
    }

    ProcessorPresetManager& manager() { return processor->getPresetManager(); }
    juce::ValueTree& state() { return processor->getValueTreeState().state; }
    juce::File folder() const { return home.presetFolder(); }
    juce::File presetFile (const juce::String& name) const { return folder().getChildFile (name); }
    juce::String current() { return state()[currentId].toString(); }
    bool modified() { return static_cast<bool> (state()[modifiedId]); }

    /** Sets a parameter and waits until its value has reached the state tree. */
    void setAndFlush (const juce::String& id, float value)
    {
        setRaw (*processor, id, value);
        ASSERT_TRUE (pumpUntil ([&] {
            const auto stored = static_cast<float> (state().getChildWithProperty ("id", id)["value"]);
            return std::abs (stored - value) < parameterTolerance;
        }));
    }

    /** Saves the presets named, each with "compKnob" at its position in the list plus one. */
    void savePresets (std::initializer_list<const char*> names)
    {
        float value = 1.0f;

        for (auto* name : names)
        {
            setAndFlush ("compKnob", value++);
            manager().savePreset (nullptr, presetFile (juce::String (name) + ".rcp"));
        }
    }

    void pick (PresetBox& box, int index)
    {
        box.setSelectedItemIndex (index, juce::sendNotificationAsync);
        deliverQueuedMessages();
    }

    TemporaryHome home;
    ScriptedChooser chooser;
    std::unique_ptr<VevozirivAudioProcessor> processor;
};

TEST_F (PresetBoxTest, ScanListsSubFoldersFirstThenSortedPresetsWithIdsInMenuOrder)
{
    struct Case
    {
        const char* name;
        std::function<void (const juce::File&)> build;
        const char* menu;
        juce::StringArray paths;
    };

    const auto touch = [] (const juce::File& f) { writeBytes (f, juce::MemoryBlock ("p", 1)); };
    const auto elsewhere = home.home().getChildFile ("elsewhere");

    const Case cases[] = {
        { "mixed names and case",
          [&] (const juce::File& f) {
              for (auto* n : { "b.rcp", "A.rcp", "c.RCP", "notes.txt", "Sub/z.rcp" })
                  touch (f.getChildFile (n));
          },
          "Sub{z#1} A#2 b#3 c#4", { "Sub/z.rcp", "A.rcp", "b.rcp", "c.RCP" } },
        { "nested folders count depth first",
          [&] (const juce::File& f) {
              for (auto* n : { "t.rcp", "Sub/s.rcp", "Sub/Deeper/d.rcp" })
                  touch (f.getChildFile (n));
          },
          "Sub{Deeper{d#1} s#2} t#3", { "Sub/Deeper/d.rcp", "Sub/s.rcp", "t.rcp" } },
        { "empty sub-folder",
          [&] (const juce::File& f) {
              f.getChildFile ("Empty").createDirectory();
              touch (f.getChildFile ("x.rcp"));
          },
          "Empty(off){} x#1", { "x.rcp" } },
        { "folder named like a preset",
          [&] (const juce::File& f) { touch (f.getChildFile ("old.rcp/y.rcp")); },
          "old#1", { "old.rcp" } },
        { "sub-folder name loses its extension",
          [&] (const juce::File& f) { touch (f.getChildFile ("Live.set/l.rcp")); },
          "Live{l#1}", { "Live.set/l.rcp" } },
        { "links back into the folders being scanned",
          [&] (const juce::File& f) {
              touch (f.getChildFile ("a.rcp"));
              touch (f.getChildFile ("Sub/z.rcp"));
              f.createSymbolicLink (f.getChildFile ("Sub/Back"), true);
              f.getChildFile ("Sub").createSymbolicLink (f.getChildFile ("Sub/Self"), true);
          },
          "Sub{z#1} a#2", { "Sub/z.rcp", "a.rcp" } },
        { "link to a folder elsewhere",
          [&] (const juce::File& f) {
              touch (f.getChildFile ("a.rcp"));
              touch (elsewhere.getChildFile ("o.rcp"));
              elsewhere.createSymbolicLink (f.getChildFile ("Outside"), true);
          },
          "Outside{o#1} a#2", { "Outside/o.rcp", "a.rcp" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        folder().deleteRecursively();
        folder().createDirectory();
        c.build (folder());

        PresetBox box (manager());

        EXPECT_EQ (describe (*box.getRootMenu()), c.menu);

        juce::StringArray expectedPaths;
        for (const auto& path : c.paths)
            expectedPaths.add (folder().getChildFile (path).getFullPathName());

        EXPECT_EQ (manager().presetPaths, expectedPaths);
        ASSERT_EQ (box.getNumItems(), expectedPaths.size());

        for (int i = 0; i < box.getNumItems(); ++i)
        {
            EXPECT_EQ (box.getItemId (i), i + 1);
            EXPECT_EQ (box.getItemText (i), juce::File (expectedPaths[i]).getFileNameWithoutExtension());
        }
    }
}

TEST_F (PresetBoxTest, ConstructionShowsTheCurrentPresetAndLoadsNothing)
{
    writeBytes (presetFile ("Dup.rcp"), stateOf (*processor));
    writeBytes (presetFile ("Sub/Dup.rcp"), stateOf (*processor));

    struct Case
    {
        const char* current;
        bool modified;
        const char* text;
        int selected;
    };

    // Items: Sub{Dup}, Default, Dup.
    const Case cases[] = {
        { "Default", false, "Default", 1 },
        { "Dup", false, "Dup", 0 },
        { "Default", true, "Default*", -1 },
        { "", false, "", -1 },
        { "Gone", false, "Gone", -1 },
        { "Gone", true, "*", -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.current) + (c.modified ? " modified" : ""));
        setRaw (*processor, "compKnob", 5.0f);
        state().setProperty (currentId, c.current, nullptr);
        state().setProperty (modifiedId, c.modified, nullptr);

        PresetBox box (manager());
        deliverQueuedMessages();

        EXPECT_EQ (box.getText(), c.text);
        EXPECT_EQ (box.getSelectedItemIndex(), c.selected);
        EXPECT_EQ (box.getTextWhenNothingSelected(), "No Preset Selected");
        EXPECT_EQ (box.getTextWhenNoChoicesAvailable(), "No Presets In Directory");
        EXPECT_NEAR (raw (*processor, "compKnob"), 5.0f, parameterTolerance);
    }
}

TEST_F (PresetBoxTest, AParameterChangeMarksThePresetUntilAnotherPresetIsShown)
{
    struct Case
    {
        const char* name;
        std::function<void (PresetBox&)> action;
    };

    const Case cases[] = {
        { "pick", [&] (PresetBox& box) { pick (box, 0); } },
        { "next", [] (PresetBox& box) { box.nextPreset(); deliverQueuedMessages(); } },
        { "previous", [] (PresetBox& box) { box.previousPreset(); deliverQueuedMessages(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetBox box (manager());
        ASSERT_EQ (box.getText(), "Default");

        setRaw (*processor, "compKnob", 9.0f);
        ASSERT_TRUE (pumpUntil ([&] { return box.getText() == "Default*"; }));
        EXPECT_TRUE (modified());
        EXPECT_EQ (box.getSelectedItemIndex(), -1);

        c.action (box);

        EXPECT_EQ (box.getText(), "Default");
        EXPECT_EQ (box.getSelectedItemIndex(), 0);
        EXPECT_FALSE (modified());
        EXPECT_NEAR (raw (*processor, "compKnob"), 0.0f, parameterTolerance);
    }
}

TEST_F (PresetBoxTest, NextAndPreviousWrapAndLoadTheNeighbour)
{
    savePresets ({ "A", "B", "C" });
    const char* names[] = { "A", "B", "C", "Default" };
    const float compValues[] = { 1.0f, 2.0f, 3.0f, 0.0f };

    struct Case
    {
        int start;
        bool marked;
        bool next;
        int expected;
    };

    const Case cases[] = {
        { 3, false, true, 0 },  { 0, false, false, 3 }, { 1, false, true, 2 },
        { 2, false, false, 1 }, { 1, true, true, 0 },   { 1, true, false, 3 },
    };

    PresetBox box (manager());
    ASSERT_EQ (box.getNumItems(), 4);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.start) + (c.marked ? " marked " : " ") + (c.next ? "next" : "previous"));
        box.setSelectedItemIndex (c.start, juce::sendNotificationSync);
        ASSERT_EQ (current(), names[c.start]);

        if (c.marked)
        {
            state().setProperty (modifiedId, true, nullptr);
            ASSERT_EQ (box.getSelectedItemIndex(), -1);
        }

        c.next ? box.nextPreset() : box.previousPreset();
        deliverQueuedMessages();

        EXPECT_EQ (box.getSelectedItemIndex(), c.expected);
        EXPECT_EQ (current(), names[c.expected]);
        EXPECT_NEAR (raw (*processor, "compKnob"), compValues[c.expected], parameterTolerance);
        EXPECT_FALSE (modified());
    }
}

TEST_F (PresetBoxTest, WithNoPresetsOnlyPreviousClearsTheText)
{
    presetFile ("Default.rcp").deleteFile();
    setRaw (*processor, "compKnob", 5.0f);
    PresetBox box (manager());
    ASSERT_EQ (box.getNumItems(), 0);
    ASSERT_EQ (box.getText(), "Default");

    box.nextPreset();
    deliverQueuedMessages();
    EXPECT_EQ (box.getText(), "Default");

    box.deleteSelectedPreset();
    deliverQueuedMessages();
    EXPECT_EQ (box.getText(), "Default");
    EXPECT_EQ (current(), "Default");

    box.previousPreset();
    deliverQueuedMessages();
    EXPECT_EQ (box.getText(), "");
    EXPECT_NEAR (raw (*processor, "compKnob"), 5.0f, parameterTolerance);
}

TEST_F (PresetBoxTest, DeleteRemovesOnlyTheSelectedPresetAndLoadsNothing)
{
    savePresets ({ "A", "B" });
    PresetBox box (manager());
    box.setSelectedItemIndex (1, juce::sendNotificationSync);
    ASSERT_EQ (current(), "B");

    // While the marker shows, nothing is selected, so nothing is deleted.
    state().setProperty (modifiedId, true, nullptr);
    box.deleteSelectedPreset();
    deliverQueuedMessages();
    EXPECT_TRUE (presetFile ("B.rcp").existsAsFile());

    pick (box, 1);
    ASSERT_EQ (box.getText(), "B");

    box.deleteSelectedPreset();
    deliverQueuedMessages();

    EXPECT_FALSE (presetFile ("B.rcp").exists());
    EXPECT_TRUE (presetFile ("A.rcp").existsAsFile());
    EXPECT_TRUE (presetFile ("Default.rcp").existsAsFile());
    EXPECT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (manager().presetPaths.size(), 2);
    EXPECT_EQ (box.getSelectedItemIndex(), -1);
    EXPECT_EQ (box.getText(), "");
    EXPECT_EQ (current(), "");
    EXPECT_FALSE (modified());
    EXPECT_NEAR (raw (*processor, "compKnob"), 2.0f, parameterTolerance);
}

TEST_F (PresetBoxTest, LoadingThroughTheBoxNeverMarksThePresetModified)
{
    // A stored value between steps is snapped on loading, which writes the
    // tree while the load runs.
    auto odd = state().createCopy();
    odd.getChildWithProperty ("id", "releaseKnob").setProperty ("value", 2.4, nullptr);
    odd.setProperty (currentId, "Odd", nullptr);
    writeBytes (presetFile ("Odd.rcp"), blobOf (odd));

    PresetBox box (manager());
    pick (box, 1);

    EXPECT_NEAR (raw (*processor, "releaseKnob"), 2.0f, parameterTolerance);
    EXPECT_EQ (static_cast<double> (state().getChildWithProperty ("id", "releaseKnob")["value"]), 2.0);
    EXPECT_EQ (current(), "Odd");
    EXPECT_FALSE (modified());
    EXPECT_EQ (box.getText(), "Odd");
}

TEST_F (PresetBoxTest, SaveShowsTheSavedNameWithoutTheMarker)
{
    struct Case
    {
        const char* name;
        juce::File file;
        int selected;
    };

    const Case cases[] = {
        { "in the preset folder", presetFile ("Saved.rcp"), 1 },
        { "outside it", home.home().getChildFile ("Outside.rcp"), -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetBox box (manager());
        pick (box, 0);
        setRaw (*processor, "compKnob", 4.0f);
        ASSERT_TRUE (pumpUntil ([&] { return box.getText().endsWith ("*"); }));

        chooser.answer = c.file;
        box.savePresetFromBox();
        deliverQueuedMessages();

        const auto name = c.file.getFileNameWithoutExtension();
        EXPECT_TRUE (c.file.existsAsFile());
        EXPECT_EQ (box.getText(), name);
        EXPECT_EQ (box.getSelectedItemIndex(), c.selected);
        EXPECT_EQ (current(), name);
        EXPECT_FALSE (modified());
        EXPECT_NEAR (raw (*processor, "compKnob"), 4.0f, parameterTolerance);
    }
}
} // namespace
