/*
 * Builds the processor the editor tests work on, points its settings at a scratch folder, and
 * reaches that settings file and an editor's direct children for them.
 */
#include "EditorTestSupport.h"
#include "PresetBox.h"

namespace
{
// Replaces the folder alone. Name, suffix and format stay the editor's own, so tests and editors
// meet at the same file.
juce::PropertiesFile::Options optionsIn (const juce::File& folder)
{
    auto options = VevozirivAudioProcessorEditor::settingsOptions();
    options.folderName = folder.getFullPathName();
    return options;
}
} // namespace

EditorTest::EditorTest()
    : processor (std::make_unique<VevozirivAudioProcessor>())
{
    // Has to be set before an editor opens, or that editor would look elsewhere.
    processor->editorSettingsFolder = home.home().getChildFile ("settings");
}

std::unique_ptr<VevozirivAudioProcessorEditor> EditorTest::openEditor()
{
    return std::make_unique<VevozirivAudioProcessorEditor> (*processor);
}

juce::File EditorTest::settingsFile() const
{
    return optionsIn (processor->editorSettingsFolder).getDefaultFile();
}

void EditorTest::storeSizeRatio (const juce::String& text)
{
    juce::PropertiesFile file (optionsIn (processor->editorSettingsFolder));
    file.setValue ("sizeRatio", text);
    ASSERT_TRUE (file.save());
}

double EditorTest::storedSizeRatio() const
{
    juce::PropertiesFile file (optionsIn (processor->editorSettingsFolder));
    return file.getDoubleValue ("sizeRatio", -1.0);
}

juce::Component* EditorTest::childNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (child->getName() == name)
            return child;

    return nullptr;
}

juce::ComboBox* EditorTest::oversamplingBoxOf (juce::Component& editor)
{
    // A PresetBox passes the ComboBox cast too, so it has to be ruled out by its own type.
    for (auto* child : editor.getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (child); box != nullptr && dynamic_cast<PresetBox*> (child) == nullptr)
            return box;

    return nullptr;
}
