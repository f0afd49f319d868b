#include <JuceHeader.h>

#include "AudioArtwork.h"
#include "ImageArtwork.h"

namespace
{
int fail (const juce::String& message)
{
    std::cerr << "osterlind-artwork: " << message << std::endl;
    return 1;
}

/** Moves the files over only where their bytes changed, so that a rebuild
    which draws the same pictures leaves the outputs, and everything built on
    them, untouched. */
void publish (const juce::File& staging, const juce::File& folder)
{
    for (const auto& entry : juce::RangedDirectoryIterator (staging, false, "*", juce::File::findFiles))
    {
        const auto& staged = entry.getFile();
        const auto target = folder.getChildFile (staged.getFileName());

        if (! (target.existsAsFile() && target.hasIdenticalContentTo (staged)))
            staged.moveFileTo (target);
    }
}
} // namespace

/** osterlind-artwork OUTPUT_FOLDER [FILE_NAME...]

    Writes every generated resource into OUTPUT_FOLDER. The file names, when
    given, are the ones the build expects: a name that was not produced fails
    the run. */
int main (int argc, char* argv[])
{
    if (argc < 2)
        return fail ("usage: osterlind-artwork OUTPUT_FOLDER [FILE_NAME...]");

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto staging = folder.getChildFile (".staging");

    if (! (folder.createDirectory() && staging.deleteRecursively() && staging.createDirectory()))
        return fail ("cannot create " + staging.getFullPathName());

    if (! writeImageResources (staging))
        return fail ("cannot write the images into " + staging.getFullPathName());

    writeAudioResources (staging);

    juce::StringArray missing;

    for (int i = 2; i < argc; ++i)
        if (! staging.getChildFile (argv[i]).existsAsFile())
            missing.add (argv[i]);

    publish (staging, folder);
    staging.deleteRecursively();

    if (! missing.isEmpty())
        return fail ("not produced: " + missing.joinIntoString (", "));

    return 0;
}
