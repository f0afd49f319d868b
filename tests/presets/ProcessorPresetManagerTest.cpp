/*
 * Exercises preset saving and loading on real files below a temporary home folder, with a scripted
 * chooser answering in place of a dialog. Apart from the last test, each one starts with
 * createProcessor, which builds the processor and connects the chooser to its preset manager; the
 * helpers that go through the processor need that first. Preset files are judged by their bytes
 * against the processor's own state, and the state tree by two properties: the current preset name
 * and its modified flag. Table-driven tests run all their rows on one processor, so a row sets the
 * properties it relies on before it acts.
 */
#include "PresetTestSupport.h"
#include "PresetBox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
const juce::Identifier currentId { "Current_Selected_Preset" };
const juce::Identifier modifiedId { "Preset_Has_Been_Modified" };

// Lists files and folders directly inside, not deeper. As a set it compares without regard to
// directory order, so a stray temporary or backup file shows up as a difference. A path that is no
// folder gives an empty set.
std::set<juce::String> namesIn (const juce::File& folder)
{
    std::set<juce::String> names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.insert (entry.getFile().getFileName());

    return names;
}

// Reads the permission bit itself, because an access check would succeed for root whatever the bit
// says. A file that cannot be examined counts as not writable.
bool ownerMayWrite (const juce::File& file)
{
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

/** Makes every write to a file fail, as a full disk would, while it lives. */
class ScopedRefusedWrites
{
public:
    ScopedRefusedWrites()
    {
        getrlimit (RLIMIT_FSIZE, &previousLimit);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignoring it
        // first makes the write return an error instead, which is what the code under test has to
        // handle.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limit = previousLimit;
        // Only the soft limit drops to zero. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limit.rlim_cur = 0;
        setrlimit (RLIMIT_FSIZE, &limit);
    }

    ~ScopedRefusedWrites()
    {
        // The limit goes back before the handler, so the default action is never active while
        // writes are still refused.
        setrlimit (RLIMIT_FSIZE, &previousLimit);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previousLimit {};
    void (*previousHandler) (int) = nullptr;
};

// Keeps the names of changed properties in the order heard, duplicates included. A ValueTree
// reports a property only when its value really changes, so setting an equal value leaves no
// entry.
struct PropertyRecorder : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
    {
        heard.push_back (property);
    }

    std::vector<juce::Identifier> heard;
};

class PresetManager : public ::testing::Test
{
protected:
    // Left to each test, because some need to look at or prepare the folders before anything is
    // constructed.
    void createProcessor()
    {
        processor = std::make_unique<VevozirivAudioProcessor>();
        // Has to follow the construction, since the manager is reached through the processor.
        chooser.attachTo (manager());
    }

    ProcessorPresetManager& manager() { return processor->getPresetManager(); }
    // Returned by reference because listeners belong to this ValueTree object, not to the data it
    // shares with its copies. A listener added to a copy would vanish with that copy.
    juce::ValueTree& state() { return processor->getValueTreeState().state; }
    juce::File presetFile (const juce::String& name) const { return home.presetFolder().getChildFile (name); }

    void setPresetProperties (const juce::String& name, bool modified)
    {
        state().setProperty (currentId, name, nullptr);
        state().setProperty (modifiedId, modified, nullptr);
    }

    // The order of these members matters: they are destroyed in reverse, so the processor goes
    // first, while the chooser and the home folder it was used with still exist.
    TemporaryHome home;
    ScriptedChooser chooser;
    std::unique_ptr<VevozirivAudioProcessor> processor;
};

TEST_F (PresetManager, FirstConstructionCreatesTheFolderAndTheDefaultPreset)
{
    ASSERT_FALSE (home.presetFolder().exists());

    createProcessor();

    const auto defaultPreset = presetFile ("Default.rcp");
    ASSERT_TRUE (defaultPreset.existsAsFile());
    EXPECT_EQ (bytesOf (defaultPreset), stateOf (*processor));

    const auto stored = treeOf (bytesOf (defaultPreset));
    EXPECT_TRUE (stored.hasType ("DidiReredav"));
    EXPECT_EQ (stored.getNumChildren(), 18);
    EXPECT_EQ (stored[currentId], juce::var ("Default"));
    // A missing property would also convert to false, so its presence is checked before its value.
    ASSERT_TRUE (stored.hasProperty (modifiedId));
    EXPECT_FALSE (static_cast<bool> (stored[modifiedId]));

    EXPECT_EQ (state()[currentId], juce::var ("Default"));
    EXPECT_FALSE (static_cast<bool> (state()[modifiedId]));
}

TEST_F (PresetManager, LaterInstancesKeepTheDefaultPresetAndRecreateItWhenRemoved)
{
    createProcessor();
    const auto defaultPreset = presetFile ("Default.rcp");
    const juce::MemoryBlock marker ("kept as it is", 13);
    // These 13 bytes are no preset, so a construction that wrote the file again could not leave
    // them by chance.
    writeBytes (defaultPreset, marker);

    // The temporary is constructed and destroyed within this statement, so the file is compared
    // after a whole lifetime of a second instance.
    VevozirivAudioProcessor { };
    EXPECT_EQ (bytesOf (defaultPreset), marker);

    // Removes the folder as well as the preset, so the next construction has to make both.
    home.presetFolder().deleteRecursively();
    VevozirivAudioProcessor recreating;
    EXPECT_EQ (bytesOf (defaultPreset), stateOf (recreating));
}

TEST_F (PresetManager, LoadingTheDefaultPresetRestoresEveryDefault)
{
    createProcessor();

    for (auto* parameter : processor->getParameters())
    {
        // Goes to the far side of the middle, so the value still differs after snapping to a step
        // or to on and off. For example compKnob has its default 0 at about 0.14 of -10 to 60; it
        // moves to 0.8, which is 46.
        parameter->setValueNotifyingHost (parameter->getDefaultValue() < 0.5f ? 0.8f : 0.2f);
        ASSERT_NE (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (100);
    }

    manager().loadPreset (presetFile ("Default.rcp"), nullptr);

    EXPECT_EQ (processor->getParameters().size(), 18);

    for (auto* parameter : processor->getParameters())
        EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (100);
}

// Both ways of naming the target must give the same file.
TEST_F (PresetManager, SavingOverAnExistingPresetLeavesExactlyTheNewState)
{
    createProcessor();
    const auto target = presetFile ("Mine.rcp");

    for (const bool throughChooser : { true, false })
    {
        SCOPED_TRACE (throughChooser ? "chosen by the user" : "given by the caller");

        // Larger than any state, so leftovers or appending would show.
        juce::MemoryBlock old (100000);
        old.fillWith ('x');
        writeBytes (target, old);
        // The stored name has to come from the target file, and the flag has to be cleared. With
        // these values in place beforehand, a save that kept either one would be noticed.
        setPresetProperties ("Elsewhere", true);

        if (throughChooser)
        {
            chooser.answer = target;
            // An empty File makes the manager ask the chooser, which answers with the same target.
            manager().savePreset (nullptr, juce::File());
        }
        else
        {
            manager().savePreset (nullptr, target);
        }

        // The name and flag are part of the state, so file and state agree only if both carry the
        // updated properties.
        EXPECT_EQ (bytesOf (target), stateOf (*processor));

        const auto stored = treeOf (bytesOf (target));
        EXPECT_EQ (stored[currentId], juce::var ("Mine"));
        EXPECT_FALSE (static_cast<bool> (stored[modifiedId]));
        // Nothing else may remain next to the preset, such as a temporary file used while saving.
        EXPECT_EQ (namesIn (home.presetFolder()), (std::set<juce::String> { "Default.rcp", "Mine.rcp" }));
    }
}

TEST_F (PresetManager, SavingTellsEveryListenerButTheOneLeftOut)
{
    createProcessor();
    PropertyRecorder excluded, other;
    state().addListener (&excluded);
    state().addListener (&other);

    manager().savePreset (&excluded, presetFile ("Quiet.rcp"));
    manager().savePreset (presetFile ("Loud.rcp"));

    // The recorders are locals and the state tree outlives them, so they must be taken off before
    // the test returns.
    state().removeListener (&excluded);
    state().removeListener (&other);

    // The one entry comes from the second save, which left nobody out. The modified flag was
    // already false after construction, so clearing it again is no change and neither recorder
    // hears it.
    EXPECT_EQ (excluded.heard, (std::vector<juce::Identifier> { currentId }));
    EXPECT_EQ (other.heard, (std::vector<juce::Identifier> { currentId, currentId }));
    EXPECT_EQ (state()[currentId], juce::var ("Loud"));
}

// A save that fails must leave the old file, the folder contents and both properties as they were.
// The rows make it fail at different points: creating the folder, writing the data, and replacing
// a target that is a folder.
TEST_F (PresetManager, FailedSaveLosesNothingAndPutsThePropertiesBack)
{
    createProcessor();

    struct Case
    {
        const char* name;
        juce::File target;
        // Runs at the start of its row, not when the table is built, so the files of later rows do
        // not exist yet.
        std::function<void()> prepare;
        bool refuseWrites;
        // When false, both properties are absent before the save, and the failed save has to
        // remove them again rather than leave empty values behind.
        bool propertiesBefore;
    };

    // Becomes a plain file where the target needs a parent folder, so that folder cannot be
    // created.
    const auto blocker = home.documents().getChildFile ("Blocker");
    const auto kept = presetFile ("Keep.rcp");
    const auto folder = presetFile ("Folder.rcp");
    const juce::MemoryBlock oldPreset ("the user's preset", 17);

    const Case cases[] = {
        { "no folder can be made", blocker.getChildFile ("New.rcp"), [&] { writeBytes (blocker, oldPreset); }, false, true },
        { "writes refused, existing preset", kept, [&] { writeBytes (kept, oldPreset); }, true, true },
        { "writes refused, properties absent", kept, [&] { writeBytes (kept, oldPreset); }, true, false },
        { "the target is a folder", folder, [&] { folder.createDirectory(); }, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.prepare();

        if (c.propertiesBefore)
        {
            setPresetProperties ("Before", true);
        }
        else
        {
            state().removeProperty (currentId, nullptr);
            state().removeProperty (modifiedId, nullptr);
        }

        // Taken after prepare and before the save. A folder does not count as a file here, so the
        // last row expects no file at its target.
        const auto targetExisted = c.target.existsAsFile();
        const auto namesBefore = namesIn (c.target.getParentDirectory());
        PropertyRecorder excluded;
        state().addListener (&excluded);

        {
            // The limit holds for the whole process and would also hit a test log written to a
            // file, so this scope lifts it before anything is checked. The pointer stays null in
            // rows where writes are allowed.
            std::unique_ptr<ScopedRefusedWrites> refusal;

            if (c.refuseWrites)
                refusal = std::make_unique<ScopedRefusedWrites>();

            manager().savePreset (&excluded, c.target);
        }

        state().removeListener (&excluded);

        if (c.propertiesBefore)
        {
            EXPECT_EQ (state()[currentId], juce::var ("Before"));
            EXPECT_TRUE (static_cast<bool> (state()[modifiedId]));
            // Neither the attempt nor the undoing may reach the listener left out. JUCE can skip
            // one listener when setting a property but not when removing one, so this is checked
            // only where old values are put back.
            EXPECT_TRUE (excluded.heard.empty());
        }
        else
        {
            EXPECT_FALSE (state().hasProperty (currentId));
            EXPECT_FALSE (state().hasProperty (modifiedId));
        }

        EXPECT_EQ (namesIn (c.target.getParentDirectory()), namesBefore);

        if (targetExisted)
            EXPECT_EQ (bytesOf (c.target), oldPreset);
        else
            EXPECT_FALSE (c.target.existsAsFile());
    }
}

TEST_F (PresetManager, CancellingEitherChooserChangesNothing)
{
    createProcessor();

    struct Case
    {
        const char* name;
        bool saving;
        // When true, the row first occupies "New Preset.rcp", and the suggested name must move on
        // to "New Preset(2).rcp".
        bool newPresetExists;
        juce::String title;
        juce::File initial;
    };

    const Case cases[] = {
        { "save", true, false, "Choose output file location...", presetFile ("New Preset.rcp") },
        { "save, name taken", true, true, "Choose output file location...", presetFile ("New Preset(2).rcp") },
        { "load", false, false, "Choose preset...", home.presetFolder() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        if (c.newPresetExists)
            writeBytes (presetFile ("New Preset.rcp"), stateOf (*processor));

        // Moves a parameter away from its default, so a load or reset that happened despite the
        // cancelling would change the state.
        setRaw (*processor, "compKnob", 7.0f);
        setPresetProperties ("Before", true);
        const auto stateBefore = stateOf (*processor);
        const auto namesBefore = namesIn (home.presetFolder());
        chooser.requests.clear();
        // An empty answer stands for a cancelled dialog.
        chooser.answer = juce::File();

        if (c.saving)
            manager().savePreset (nullptr, juce::File());
        else
            manager().loadPreset (presetFile ("Missing.rcp"), nullptr);

        ASSERT_EQ (chooser.requests.size(), 1u);
        const auto& request = chooser.requests.front();
        EXPECT_EQ (request.forSaving, c.saving);
        EXPECT_EQ (request.title, c.title);
        EXPECT_EQ (request.initialFileOrDirectory, c.initial);
        EXPECT_EQ (request.filePattern, "*.rcp");

        EXPECT_EQ (stateOf (*processor), stateBefore);
        // Looks at the live parameter value as well, since the bytes above only cover the saved
        // tree.
        EXPECT_NEAR (raw (*processor, "compKnob"), 7.0f, parameterTolerance);
        EXPECT_EQ (namesIn (home.presetFolder()), namesBefore);
    }
}

// Uses the name shown by a PresetBox to find out which tree it is bound to. The box is bound while
// the name is "Bound", then a host restore brings in a tree named "Restored". After the load, the
// box shows "Restored" if it was bound anew and "Bound" if it still follows the old tree.
TEST_F (PresetManager, LoadsThatReadNothingValidKeepTheStateAndRebindOnlyAfterARead)
{
    createProcessor();

    struct Case
    {
        const char* name;
        juce::File file;
        std::function<void()> prepare;
        // True if the file's bytes can be read at all, even when they hold no preset. That alone
        // decides whether the box is bound again.
        bool readsFile;
    };

    const auto empty = presetFile ("Empty.rcp");
    const auto broken = presetFile ("Broken.rcp");
    const auto folder = presetFile ("Folder.rcp");

    const Case cases[] = {
        { "zero bytes", empty, [&] { writeBytes (empty, {}); }, true },
        { "no tree in it", broken, [&] { writeBytes (broken, juce::MemoryBlock (16, true)); }, true },
        { "missing, chooser cancelled", presetFile ("Missing.rcp"), [] {}, false },
        { "a folder", folder, [&] { folder.createDirectory(); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.prepare();
        setPresetProperties ("Bound", false);
        PresetBox box (manager());

        // A host restore replaces the tree without rebinding the box.
        auto restored = state().createCopy();
        restored.setProperty (currentId, "Restored", nullptr);
        const auto restoredBlob = blobOf (restored);
        processor->setStateInformation (restoredBlob.getData(), (int) restoredBlob.getSize());

        // The missing file and the folder lead to no read; cancelling any question keeps the
        // chooser from supplying another file.
        chooser.answer = juce::File();
        manager().loadPreset (c.file, &box);

        EXPECT_EQ (stateOf (*processor), restoredBlob);

        // Makes the box take its text afresh from whichever tree it is bound to.
        box.rebuildList();
        EXPECT_EQ (box.getText(), c.readsFile ? "Restored" : "Bound");
    }
}

// The name comes from the property inside the file, not from the file name: Beta.rcp still holds
// "Alpha", and loading it also brings back the cleared flag.
TEST_F (PresetManager, ARenamedPresetBringsBackItsStoredName)
{
    createProcessor();
    manager().savePreset (nullptr, presetFile ("Alpha.rcp"));
    ASSERT_TRUE (presetFile ("Alpha.rcp").moveFileTo (presetFile ("Beta.rcp")));
    setPresetProperties ("Other", true);

    manager().loadPreset (presetFile ("Beta.rcp"), nullptr);

    EXPECT_EQ (state()[currentId], juce::var ("Alpha"));
    EXPECT_FALSE (static_cast<bool> (state()[modifiedId]));
}

TEST_F (PresetManager, LoadPresetAtIndexLoadsListedPathsAndAsksForAnyOtherIndex)
{
    createProcessor();
    manager().savePreset (nullptr, presetFile ("Alpha.rcp"));
    // With a single path listed, 0 is the only index that loads directly and 1 is the first one
    // past the end.
    manager().presetPaths = { presetFile ("Alpha.rcp").getFullPathName() };

    struct Case
    {
        int index;
        bool asks;
        const char* currentAfter;
    };

    // Index -1 is quietly ignored, while other indices outside the list, -2 included, open the
    // chooser. No file is picked there, so the name stays "Before".
    const Case cases[] = { { -1, false, "Before" }, { 0, false, "Alpha" }, { 1, true, "Before" }, { -2, true, "Before" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        setPresetProperties ("Before", true);
        chooser.requests.clear();

        manager().loadPresetAtIndex (c.index, nullptr);

        EXPECT_EQ (chooser.requests.size(), c.asks ? 1u : 0u);
        EXPECT_EQ (state()[currentId], juce::var (c.currentAfter));
    }
}

TEST_F (PresetManager, EveryConstructionClearsReadOnlyOnTheDocumentsFolderOnly)
{
    const auto inside = home.documents().getChildFile ("inside.txt");
    writeBytes (inside, juce::MemoryBlock ("x", 1));
    inside.setReadOnly (true);

    // The second round finds the folders and the default preset already made, which shows that the
    // permission is restored on every construction and not only on the first.
    for (int construction = 0; construction < 2; ++construction)
    {
        SCOPED_TRACE (construction);
        home.documents().setReadOnly (true);
        // Guards the check below, which would prove nothing if the folder had stayed writable.
        ASSERT_FALSE (ownerMayWrite (home.documents()));

        VevozirivAudioProcessor { };

        EXPECT_TRUE (ownerMayWrite (home.documents()));
        // The change must not reach down into the folder's contents.
        EXPECT_FALSE (ownerMayWrite (inside));
    }
}
} // namespace
