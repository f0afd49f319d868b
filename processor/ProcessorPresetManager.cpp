/*
 * Saves the processor's state to preset files and loads it back; a file holds the bytes of
 * getStateInformation() and nothing else. The current preset's name and its modified flag are
 * properties on the root of the state tree, so saving sets them first, serialises, and puts them
 * back if the write fails. Loading hands the bytes to setStateInformation() and then lets the
 * preset box rebind. Both ways fall back to a file dialog when they are not given a usable file.
 */
#include "ProcessorPresetManager.h"
#include "PresetBox.h"

#include <optional>

namespace
{
// Copies the value out, so that it survives later changes to the tree. An empty result means that
// the property was absent, which setPresetProperty() can restore by removing it again.
std::optional<juce::var> propertyOf (const juce::ValueTree& tree, const juce::Identifier& id)
{
    if (auto* value = tree.getPropertyPointer (id))
        return *value;

    return std::nullopt;
}
} // namespace

ProcessorPresetManager::ProcessorPresetManager (juce::AudioProcessor& processor,
                                                juce::AudioProcessorValueTreeState& state,
                                                const juce::File& presetFolder,
                                                const juce::String& presetExtension)
    : audioProcessor (processor),
      valueTreeState (state),
      presetDirectory (presetFolder),
      extension (presetExtension)
{
    if (! presetDirectory.isDirectory())
        presetDirectory.createDirectory();

    valueTreeState.state.setProperty (currentId, "Default", nullptr);
    valueTreeState.state.setProperty (modifiedId, false, nullptr);

    // Comes last because it may save at once, which needs the folder and takes the processor's
    // state as it is now.
    ensureDefaultPreset();
}

ProcessorPresetManager::~ProcessorPresetManager() = default;

void ProcessorPresetManager::ensureDefaultPreset()
{
    // The extension is appended as it stands; no dot is added here or in the file patterns.
    const auto defaultPreset = presetDirectory.getChildFile ("Default" + extension);

    if (! defaultPreset.existsAsFile())
        savePreset (nullptr, defaultPreset);
}

void ProcessorPresetManager::savePreset (juce::File file)
{
    savePreset (nullptr, std::move (file));
}

void ProcessorPresetManager::savePreset (juce::ValueTree::Listener* listenerToExclude, juce::File file)
{
    // An empty File asks the user for a place. Cancelling returns before any property has been
    // touched.
    if (file == juce::File())
    {
        file = chooseFile ({ true,
                             "Choose output file location...",
                             presetDirectory.getNonexistentChildFile ("New Preset", extension, true),
                             "*" + extension });

        if (file == juce::File())
            return;
    }

    auto& root = valueTreeState.state;
    // Both must be read before the new values go in, or a failed write would have nothing to
    // return to.
    const auto previousName = propertyOf (root, currentId);
    const auto previousModified = propertyOf (root, modifiedId);

    // The file must carry its own name and a clean flag, so both are set
    // before the state is taken.
    setPresetProperty (listenerToExclude, currentId, file.getFileNameWithoutExtension());
    setPresetProperty (listenerToExclude, modifiedId, false);

    if (writeStateTo (file))
        return;

    // Nothing was written: claim no preset that does not exist.
    setPresetProperty (listenerToExclude, currentId, previousName);
    setPresetProperty (listenerToExclude, modifiedId, previousModified);
}

// Sets the property, or removes it when there is no value. A listener passed in is not told about
// a value being set, so a caller can avoid reacting to its own change. The null undo manager keeps
// these changes out of any undo history.
void ProcessorPresetManager::setPresetProperty (juce::ValueTree::Listener* listenerToExclude,
                                                const juce::Identifier& id,
                                                const std::optional<juce::var>& value)
{
    auto& root = valueTreeState.state;

    if (! value.has_value())
        root.removeProperty (id, nullptr);
    else if (listenerToExclude != nullptr)
        root.setPropertyExcludingListener (listenerToExclude, id, *value, nullptr);
    else
        root.setProperty (id, *value, nullptr);
}

// Returns true only once the finished file has taken the target's place. On each earlier return,
// the TemporaryFile's destructor deletes what was written so far.
bool ProcessorPresetManager::writeStateTo (const juce::File& target)
{
    if (target.isDirectory())
        return false;

    juce::MemoryBlock blob;
    audioProcessor.getStateInformation (blob);

    // The old preset stays in place until the new one is complete, so a failed
    // write loses nothing. The temporary file is hidden and does not carry the
    // preset extension, so a scan never lists it; the random part keeps two
    // instances saving at once (a host's first scan) out of each other's way.
    const auto temporaryName = "." + target.getFileName() + "."
                               + juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    const juce::TemporaryFile temporary (target,
                                         target.getParentDirectory()
                                             .getNonexistentChildFile (temporaryName, ".saving", false));
    {
        // The inner scope closes the stream before the size is checked and the file is moved;
        // Windows, for one, can refuse to replace or move a file that is still open.
        juce::FileOutputStream stream (temporary.getFile(), 16384);

        if (! stream.openedOk())
            return false;

        // An empty state skips the write and leaves an empty file, whose size of 0 still passes
        // the check below.
        if (! blob.isEmpty() && ! stream.write (blob.getData(), blob.getSize()))
            return false;

        stream.flush();

        if (stream.getStatus().failed())
            return false;
    }

    // A short write leaves no error status behind; the size tells.
    if (temporary.getFile().getSize() != static_cast<juce::int64> (blob.getSize()))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

void ProcessorPresetManager::loadPreset (juce::File file)
{
    loadPreset (std::move (file), nullptr);
}

void ProcessorPresetManager::loadPreset (juce::File file, PresetBox* box)
{
    // If the dialog is cancelled, file keeps its missing path, the stream fails to open and the
    // current state stays as it was.
    if (! file.exists())
    {
        const auto chosen = chooseFile ({ false, "Choose preset...", presetDirectory, "*" + extension });

        if (chosen != juce::File())
            file = chosen;
    }

    // Some systems open a folder for reading; it is never a preset.
    if (file.isDirectory())
        return;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return;

    juce::MemoryBlock data;
    stream.readIntoMemoryBlock (data);

    audioProcessor.setStateInformation (data.getData(), static_cast<int> (data.getSize()));

    // Reached only after the new state has been handed over; the early returns leave the box
    // alone.
    if (box != nullptr)
        box->rebindValues();
}

void ProcessorPresetManager::loadPresetAtIndex (int index, PresetBox* box)
{
    // -1 means no selection and does nothing. Any other index outside the list becomes an empty
    // File, which makes loadPreset() open its dialog: with five paths, index 5 asks the user.
    if (index == -1)
        return;

    loadPreset (juce::isPositiveAndBelow (index, presetPaths.size()) ? juce::File (presetPaths[index])
                                                                      : juce::File(),
                box);
}

juce::File ProcessorPresetManager::runNativeFileChooser (const FileRequest& request)
{
    // The flags ask for the system's own dialog and do not treat file packages as folders.
    juce::FileChooser chooser (request.title, request.initialFileOrDirectory, request.filePattern,
                               true, false, nullptr);

    // Both calls block until the dialog closes. The true asks for a warning before an existing
    // file is chosen for overwriting.
    const bool confirmed = request.forSaving ? chooser.browseForFileToSave (true)
                                             : chooser.browseForFileToOpen (nullptr);

    return confirmed ? chooser.getResult() : juce::File();
}
