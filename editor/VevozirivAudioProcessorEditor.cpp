#include "VevozirivAudioProcessorEditor.h"
#include "VevozirivAudioProcessor.h"

VevozirivAudioProcessorEditor::VevozirivAudioProcessorEditor (VevozirivAudioProcessor& p)
    : juce::AudioProcessorEditor (p), pluginProcessor (p)
{
    setSize (983, 440);
}

VevozirivAudioProcessorEditor::~VevozirivAudioProcessorEditor() = default;

void VevozirivAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323e44));
}

void VevozirivAudioProcessorEditor::resized() {}
