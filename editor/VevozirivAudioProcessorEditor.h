#pragma once

#include <JuceHeader.h>

class VevozirivAudioProcessor;

/** The plug-in's editor window. */
class VevozirivAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit VevozirivAudioProcessorEditor (VevozirivAudioProcessor&);
    ~VevozirivAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    VevozirivAudioProcessor& pluginProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VevozirivAudioProcessorEditor)
};
