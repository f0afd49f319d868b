#pragma once

#include "VevozirivAudioProcessor.h"

#include <functional>
#include <ostream>
#include <vector>

namespace juce
{
// Readable values in test failure messages.
inline void PrintTo (const String& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo (const File& f, std::ostream* os) { *os << f.getFullPathName().toStdString(); }
inline void PrintTo (const var& v, std::ostream* os) { *os << v.toString().toStdString(); }
} // namespace juce

/** Parameter values differ from the ones set by the snapping to their steps. */
constexpr float parameterTolerance = 1.0e-4f;

/** Points HOME, and with it JUCE's documents folder, at a fresh folder of its
    own for as long as it lives, then puts HOME back and removes the folder. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    juce::File home() const { return folder; }
    juce::File documents() const { return folder.getChildFile ("Documents"); }
    juce::File presetFolder() const { return documents().getChildFile ("Quorvane/Presets/Osterlind"); }

private:
    juce::String previousHome;
    bool hadHome = false;
    juce::File folder;
};

/** Stands in for the user at the manager's file dialogs: records every request
    and answers with answer (an empty File cancels). */
struct ScriptedChooser
{
    juce::File answer;
    std::vector<ProcessorPresetManager::FileRequest> requests;

    void attachTo (ProcessorPresetManager&);
};

juce::MemoryBlock stateOf (juce::AudioProcessor&);
juce::ValueTree treeOf (const juce::MemoryBlock&);
juce::MemoryBlock bytesOf (const juce::File&);
void writeBytes (const juce::File&, const juce::MemoryBlock&);
juce::MemoryBlock blobOf (const juce::ValueTree&);

void setRaw (VevozirivAudioProcessor&, const juce::String& id, float value);
float raw (VevozirivAudioProcessor&, const juce::String& id);

/** Runs the message loop until condition holds or timeoutMs has passed; says
    whether it holds. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000);

/** Runs the message loop until everything queued so far has been delivered. */
void deliverQueuedMessages();
