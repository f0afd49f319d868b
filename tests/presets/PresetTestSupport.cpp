#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

TemporaryHome::TemporaryHome()
    : previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
      hadHome (std::getenv ("HOME") != nullptr),
      // Tests run in parallel processes: the process id keeps their homes apart.
      folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("osterlind-preset-home-" + juce::String (getpid()), {}, false))
{
    folder.createDirectory();
    setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
}

TemporaryHome::~TemporaryHome()
{
    if (hadHome)
        setenv ("HOME", previousHome.toRawUTF8(), 1);
    else
        unsetenv ("HOME");

    folder.deleteRecursively();
}

void ScriptedChooser::attachTo (ProcessorPresetManager& manager)
{
    manager.chooseFile = [this] (const ProcessorPresetManager::FileRequest& request)
    {
        requests.push_back (request);
        return answer;
    };
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

juce::ValueTree treeOf (const juce::MemoryBlock& blob)
{
    return juce::ValueTree::readFromData (blob.getData(), blob.getSize());
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

void writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();

    // JUCE deletes a file that is replaced with nothing.
    if (bytes.isEmpty())
    {
        file.deleteFile();
        file.create();
    }
    else
        file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::MemoryBlock blobOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock blob;
    {
        juce::MemoryOutputStream stream (blob, false);
        tree.writeToStream (stream);
    }
    return blob;
}

void setRaw (VevozirivAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float raw (VevozirivAudioProcessor& processor, const juce::String& id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

void deliverQueuedMessages()
{
    // Messages are delivered in the order they were posted, so once this one
    // has arrived, so has everything before it.
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    EXPECT_TRUE (pumpUntil ([delivered] { return *delivered; })) << "the message loop stalled";
}
