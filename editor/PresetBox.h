#pragma once

#include <JuceHeader.h>

#include <vector>

class ProcessorPresetManager;

/** The preset browser: lists the preset files of the preset folder, with
    sub-folders as sub-menus, shows the current preset (with "*" while it has
    been modified), loads the preset the user picks, and does the work of the
    editor's save, delete, previous and next buttons.

    Message thread only.
*/
class PresetBox : public juce::ComboBox,
                  public juce::ValueTree::Listener
{
public:
    explicit PresetBox (ProcessorPresetManager&);
    ~PresetBox() override;

    /** Binds the shown preset properties to the state tree the processor holds now. */
    void rebindValues();

    /** Rescans the preset folder and refreshes the shown text. */
    void rebuildList();

    /** Adds the presets of folder, and its sub-folders as sub-menus, to menu. */
    void populateMenu (juce::PopupMenu& menu, const juce::File& folder);

    void savePresetFromBox();
    void deleteSelectedPreset();
    void nextPreset();
    void previousPreset();

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

private:
    void loadSelectedPreset();
    bool isBeingScanned (const juce::File& folder) const;

    ProcessorPresetManager& manager;
    bool suppress = false;
    int nextItemId = 1;
    juce::File presetDirectory;
    juce::String extension;
    juce::Value modifiedValue;
    juce::Value currentValue;

    // The folders from the preset folder down to the one being scanned: a link
    // back to any of them would never end.
    std::vector<juce::File> scanPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
