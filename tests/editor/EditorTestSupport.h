#pragma once

#include "PresetTestSupport.h"
#include "VevozirivAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace juce
{
inline void PrintTo (const Rectangle<int>& r, std::ostream* os) { *os << r.toString().toStdString(); }
} // namespace juce

/** A processor in a home of its own, whose editors keep their settings in a
    scratch folder. */
class EditorTest : public ::testing::Test
{
protected:
    EditorTest();

    std::unique_ptr<VevozirivAudioProcessorEditor> openEditor();

    juce::File settingsFile() const;

    /** Writes the settings file as an earlier editor would have left it. */
    void storeSizeRatio (const juce::String& text);

    /** "sizeRatio" as the file on disk holds it; missing reads as -1. */
    double storedSizeRatio() const;

    juce::Component* childNamed (juce::Component& parent, const juce::String& name);

    /** The editor's one combo box that is not the preset box. */
    juce::ComboBox* oversamplingBoxOf (juce::Component& editor);

    /** The index-th child of parent whose type is T, in the order of the children. */
    template <typename T>
    T* childOfType (juce::Component& parent, int index = 0)
    {
        for (auto* child : parent.getChildren())
            if (auto* typed = dynamic_cast<T*> (child))
                if (index-- == 0)
                    return typed;

        return nullptr;
    }

    TemporaryHome home;
    std::unique_ptr<VevozirivAudioProcessor> processor;
};
