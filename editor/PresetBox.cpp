/*
 * Keeps the box's menu, the manager's presetPaths and the preset properties of the state tree in
 * step. A scan fills menu and paths in the same order, so a selected index finds its file
 * directly. A pick goes through onChange to loadSelectedPreset, while tree changes arrive in
 * valueTreePropertyChanged, which updates the text, rescans or sets the modified flag. The
 * suppress flag keeps a load started here from being taken for an edit.
 */
#include "PresetBox.h"
#include "ProcessorPresetManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

PresetBox::PresetBox (ProcessorPresetManager& presetManager)
    : juce::ComboBox (juce::String()),
      manager (presetManager),
      presetDirectory (presetManager.presetDirectory),
      extension (presetManager.extension)
{
    setTextWhenNothingSelected ("No Preset Selected");
    setTextWhenNoChoicesAvailable ("No Presets In Directory");

    onChange = [this] { loadSelectedPreset(); };

    rebindValues();
    manager.valueTreeState.state.addListener (this);
    rebuildList();
}

PresetBox::~PresetBox()
{
    manager.valueTreeState.state.removeListener (this);
}

// A Value follows the tree it was taken from, so this has to run again once the state has been
// replaced by another tree, and before rebuildList reads the values.
void PresetBox::rebindValues()
{
    auto& tree = manager.valueTreeState.state;
    currentValue.referTo (tree.getPropertyAsValue (manager.currentId, nullptr, true));
    modifiedValue.referTo (tree.getPropertyAsValue (manager.modifiedId, nullptr, true));
}

void PresetBox::rebuildList()
{
    manager.presetPaths.clear();
    clear (juce::sendNotificationAsync);
    populateMenu (*getRootMenu(), presetDirectory);
    // Ids restart at 1 for the next scan, as a ComboBox reserves 0 for no selection.
    nextItemId = 1;

    setText (currentValue.toString(), juce::dontSendNotification);

    // setText above selects the entry of that name, and the starred text is built from that
    // selection.
    if (static_cast<bool> (modifiedValue.getValue()))
        setText (getItemText (getSelectedItemIndex()) + "*", juce::dontSendNotification);
}

bool PresetBox::isBeingScanned (const juce::File& folder) const
{
    // Compared as the same folder on disk, whatever links lead there.
    const auto candidate = std::filesystem::u8path (folder.getFullPathName().toRawUTF8());

    return std::any_of (scanPath.begin(), scanPath.end(), [&candidate] (const juce::File& onPath)
    {
        // With an error code, equivalent returns false instead of throwing, so a folder that
        // cannot be compared counts as a different one.
        std::error_code error;
        return std::filesystem::equivalent (std::filesystem::u8path (onPath.getFullPathName().toRawUTF8()),
                                            candidate, error);
    });
}

void PresetBox::populateMenu (juce::PopupMenu& menu, const juce::File& folder)
{
    scanPath.push_back (folder);

    juce::Array<juce::File> presets;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::yes))
    {
        const auto file = entry.getFile();

        // The name decides first, so a folder named like a preset is one.
        if (file.getFileName().endsWithIgnoreCase (extension))
        {
            presets.add (file);
        }
        else if (file.isDirectory() && ! isBeingScanned (file))
        {
            juce::PopupMenu subMenu;
            // Sub-folders come before this folder's own presets in both the menu and presetPaths.
            // With B and A here and C in a sub-folder, the paths are C, A, B at indices 0, 1, 2.
            populateMenu (subMenu, file);
            menu.addSubMenu (file.getFileNameWithoutExtension(), std::move (subMenu), true);
        }
    }

    // Stable, so presets whose paths differ only in case keep the listing's order.
    std::stable_sort (presets.begin(), presets.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });

    for (const auto& preset : presets)
    {
        menu.addItem (nextItemId++, preset.getFileNameWithoutExtension(), true, false);
        manager.presetPaths.add (preset.getFullPathName());
    }

    scanPath.pop_back();
}

void PresetBox::loadSelectedPreset()
{
    const juce::ScopedValueSetter<bool> ignoringOwnChanges (suppress, true);

    const auto index = getSelectedItemIndex();

    // Clearing the selection also lands here, with nothing to load.
    if (index == -1)
        return;

    manager.loadPreset (juce::isPositiveAndBelow (index, manager.presetPaths.size())
                            ? juce::File (manager.presetPaths[index])
                            : juce::File(),
                        this);
}

void PresetBox::savePresetFromBox()
{
    manager.savePreset (this, juce::File());
    rebuildList();
}

void PresetBox::deleteSelectedPreset()
{
    const auto index = getSelectedItemIndex();
    const auto file = juce::isPositiveAndBelow (index, manager.presetPaths.size())
                          ? juce::File (manager.presetPaths[index])
                          : juce::File();

    // Nothing selected gives an empty File, which ends here, as does a folder listed for its
    // preset-like name.
    if (! file.existsAsFile())
        return;

    file.deleteFile();

    modifiedValue = false;
    currentValue = juce::String();

    // An id that was already empty triggers no callback, so the list is rebuilt here in any case.
    rebuildList();
    setSelectedItemIndex (-1, juce::sendNotificationSync);
}

void PresetBox::nextPreset()
{
    const auto numItems = getNumItems();

    if (numItems == 0)
        return;

    // With 5 items, 4 wraps to 0, and no selection (-1) also gives 0.
    setSelectedItemIndex ((getSelectedItemIndex() + 1) % numItems, juce::sendNotificationAsync);
}

void PresetBox::previousPreset()
{
    auto index = getSelectedItemIndex();

    // Both the first item and no selection wrap to the last: with 5 items, 0 becomes 5 and then 4.
    if (index <= 0)
        index = getNumItems();

    setSelectedItemIndex (index - 1, juce::sendNotificationAsync);
}

void PresetBox::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (suppress)
        return;

    auto tree = manager.valueTreeState.state;
    const auto modified = static_cast<bool> (tree[manager.modifiedId]);

    // Setting a preset property below calls back here for that property.
    if (property == manager.modifiedId)
    {
        if (modified)
            setText (getItemText (getSelectedItemIndex()) + "*", juce::dontSendNotification);
        else
            setText (tree[manager.currentId].toString(), juce::sendNotificationAsync);
    }
    else if (property == manager.currentId)
    {
        tree.setProperty (manager.modifiedId, false, nullptr);
        rebuildList();
    }
    else if (! modified)
    {
        // This calls back into the first branch, which adds the star; later edits find the flag
        // set and change nothing.
        tree.setProperty (manager.modifiedId, true, nullptr);
    }
}
