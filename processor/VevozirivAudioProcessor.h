#pragma once

#include <JuceHeader.h>

#include "ProcessorPresetManager.h"

#include <atomic>

/** The plug-in's audio processor: buses, identity, the eighteen parameters and
    their stored state. One instance per plug-in instance in the host. */
class VevozirivAudioProcessor : public juce::AudioProcessor
{
public:
    VevozirivAudioProcessor();
    ~VevozirivAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return *apvts; }
    ProcessorPresetManager& getPresetManager() noexcept { return *presetManager; }

    /** The folder below the user's documents that holds the preset files. */
    juce::File getPresetFolder() const;

private:
    juce::AudioProcessorValueTreeState::ParameterLayout generateLayout();
    void keepParametersMissingFrom (juce::ValueTree& tree) const;
    static void dropValuesThatAreNotNumbers (juce::ValueTree& tree);

    // The members are declared in the order in which they must be built; the
    // state object must outlive everything that refers to it.
public:
    /** Written once per processed block by the audio thread, read by the editor's needles. */
    std::atomic<float> vuLevel { 0.0f };

    /** The choices of the "os" parameter, in the order the editor lists them. */
    const juce::StringArray oversamplingChoices { "off", "2x", "4x", "8x" };

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState> apvts;
    std::unique_ptr<ProcessorPresetManager> presetManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VevozirivAudioProcessor)
};
