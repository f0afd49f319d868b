#pragma once

#include <JuceHeader.h>

#include <functional>
#include <optional>

class PresetBox;

/** Keeps the preset files: creates the preset folder and the "Default" preset,
    writes the processor's state into a preset file, reads one back through the
    processor's state restore, and keeps the two preset properties on the state
    tree. The preset box fills presetPaths whenever it scans the folder.

    Everything runs on the message thread and fails silently.
*/
class ProcessorPresetManager
{
public:
    /** What the manager asks the user for when it has no file to work on. */
    struct FileRequest
    {
        bool forSaving = false;
        juce::String title;
        juce::File initialFileOrDirectory;
        juce::String filePattern;
    };

    /** Answers a FileRequest with the chosen file, or with an empty File when the
        user cancels. */
    using FileChooserFunction = std::function<juce::File (const FileRequest&)>;

    ProcessorPresetManager (juce::AudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& state,
                            const juce::File& presetFolder,
                            const juce::String& presetExtension);
    ~ProcessorPresetManager();

    /** Writes the processor's state into file. An empty file lets the user choose
        one; listenerToExclude, when given, hears neither preset property change. */
    void savePreset (juce::ValueTree::Listener* listenerToExclude, juce::File file);
    void savePreset (juce::File file);

    /** Restores the processor's state from file. A file that does not exist lets
        the user choose one; box, when given, is rebound after every read. */
    void loadPreset (juce::File file, PresetBox* box);
    void loadPreset (juce::File file);

    /** Loads the preset at an item index of the box: -1 does nothing, an index
        outside presetPaths lets the user choose a file. */
    void loadPresetAtIndex (int index, PresetBox* box);

    /** Runs the operating system's own synchronous file dialog, as the plug-in
        does by default. */
    static juce::File runNativeFileChooser (const FileRequest&);

    juce::AudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;
    const juce::Identifier modifiedId { "Preset_Has_Been_Modified" };
    const juce::Identifier currentId { "Current_Selected_Preset" };
    juce::StringArray presetPaths;
    juce::File presetDirectory;
    juce::String extension;

    /** Asks the user for a file; replaced where no one can answer a dialog. */
    FileChooserFunction chooseFile { runNativeFileChooser };

private:
    void ensureDefaultPreset();
    // An empty value removes the property.
    void setPresetProperty (juce::ValueTree::Listener* listenerToExclude,
                            const juce::Identifier& id,
                            const std::optional<juce::var>& value);
    bool writeStateTo (const juce::File& target);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorPresetManager)
};
