// Writes the fuzzer's seed corpus: real state blobs and damaged copies of them.
//   osterlind-fuzz-seeds OUTPUT_FOLDER

#include "ProcessorChecks.h"

#include <cstdio>

namespace
{
void write (const juce::File& folder, const juce::String& name, const void* data, size_t size)
{
    folder.getChildFile (name).replaceWithData (data, size);
}

void writeWithTruncations (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& blob)
{
    write (folder, name, blob.getData(), blob.getSize());

    // The lengths grow by about half each time: 1, 2, 4, 7, 11, 17 and so on, below the full size.
    // The + 1 matters at the start, where 1 * 3 / 2 is 1 again and the loop would never end.
    for (size_t length = 1; length < blob.getSize(); length = length * 3 / 2 + 1)
        write (folder, name + "-cut" + juce::String ((int) length), blob.getData(), length);
}

juce::MemoryBlock blobOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream stream (blob, false);
    tree.writeToStream (stream);
    return blob;
}

// A tree in the processor's format whose values a host could never have saved.
juce::ValueTree oddValues (const juce::ValueTree& fresh)
{
    // ValueTree objects share their data when copied plainly, so a deep copy keeps the caller's
    // tree unchanged.
    auto tree = fresh.createCopy();
    const juce::var odd[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -1.0e300, "12.5", juce::var(), juce::Array<juce::var> { 1, 2 },
                              juce::MemoryBlock ("ab", 2), (juce::int64) 1 << 40 };

    // The eight values are dealt out in turn: child 0 gets NaN, child 3 the string "12.5", and
    // child 8 starts again with NaN.
    for (int i = 0; i < tree.getNumChildren(); ++i)
        tree.getChild (i).setProperty ("value", odd[(size_t) i % std::size (odd)], nullptr);

    // The first entry now occurs twice. It has to be a copy, since a tree can have only one
    // parent.
    tree.appendChild (tree.getChild (0).createCopy(), nullptr);
    return tree;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: osterlind-fuzz-seeds OUTPUT_FOLDER\n");
        return 2;
    }

    // Declared before the processor so that JUCE is still running when the processor is destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the working directory; an absolute one is used as it
    // is.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    VevozirivAudioProcessor processor;
    // Taken before anything is changed, because the trees built further down start from it.
    const auto fresh = ProcessorChecks::stateOf (processor);
    writeWithTruncations (folder, "fresh", fresh);

    ProcessorChecks::changeEveryParameterFromItsDefault (processor);
    ProcessorChecks::settleStateTree (processor);
    writeWithTruncations (folder, "changed", ProcessorChecks::stateOf (processor));

    // Preset files as the preset manager writes them: the first-run default and
    // one saved over the changed settings.
    auto& presets = processor.getPresetManager();
    presets.savePreset (presets.presetDirectory.getChildFile ("Changed" + presets.extension));

    // Searches subfolders as well, and finds the preset just saved along with those already there.
    for (const auto& preset : presets.presetDirectory.findChildFiles (juce::File::findFiles, true, "*" + presets.extension))
    {
        juce::MemoryBlock blob;
        preset.loadFileAsData (blob);
        writeWithTruncations (folder, "preset-" + preset.getFileNameWithoutExtension(), blob);
    }

    const auto freshTree = juce::ValueTree::readFromData (fresh.getData(), fresh.getSize());
    // A root of a foreign type that holds one genuine child and one PARAM without any properties.
    juce::ValueTree otherType ("SomethingElse");
    otherType.appendChild (freshTree.getChild (0).createCopy(), nullptr);
    otherType.appendChild (juce::ValueTree ("PARAM"), nullptr);
    writeWithTruncations (folder, "other-type", blobOf (otherType));

    writeWithTruncations (folder, "odd-values", blobOf (oddValues (freshTree)));
    return 0;
}
