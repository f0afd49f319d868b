#pragma once

#include <JuceHeader.h>

#include "BiasDriveRamp.h"
#include "BlockParameters.h"
#include "EditorArtwork.h"
#include "EngineBank.h"
#include "LatencyDelay.h"
#include "RaisedCosineFade.h"
#include "ProcessorPresetManager.h"
#include "StereoCompressor.h"

#include <atomic>
#include <memory>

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

    /** The host's bypass: the input, delayed by the latency reported, so
        that the track keeps its place in time. Switching it crossfades. */
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;

    /** How long switching the chain in or out, or the type stage, takes. */
    static constexpr double switchFadeSeconds = 0.02;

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

    /** Maps the compressor's gain, as the linear value b = 10^((gain dB - 2.9) / 20),
        to the VU value 0..1 that the editor's needles show. */
    static float vuNeedleCurve (double b) noexcept;

private:
    juce::AudioProcessorValueTreeState::ParameterLayout generateLayout();
    void keepParametersMissingFrom (juce::ValueTree& tree) const;
    static void dropValuesThatAreNotNumbers (juce::ValueTree& tree);

    void processInPieces (juce::AudioBuffer<float>& buffer, bool bypassed);

    /** One block of at most the prepared length; the caller has already
        switched denormals off. */
    void processPiece (juce::AudioBuffer<float>& buffer, bool bypassed);
    void followParameters (const BlockParameters& parameters);
    /** Sets the chain's fade towards the chain or the delayed input; a chain
        that comes back from being out starts again from rest. */
    void switchChain (bool chainWanted, const BlockParameters& parameters);
    void restartChain (const BlockParameters& parameters);
    void runChain (juce::AudioBuffer<float>& chain, const BlockParameters& parameters);
    void runTypeStage (juce::AudioBuffer<float>& chain, const BlockParameters& parameters);
    void compressAndSaturate (juce::dsp::AudioBlock<float>& wet, juce::dsp::AudioBlock<float>& sidechain,
                              const BlockParameters& parameters, bool mono);
    /** The engine bank's part of the block settings: its oversampling, its
        solver and the type selection, which sticks while no type is chosen. */
    void applyTypeStageSettings (const BlockParameters& parameters) noexcept;
    /** Tells the host the latency of the chain as these settings run it. */
    void reportLatency (const BlockParameters& parameters);
    int latencyFor (const BlockParameters& parameters) const noexcept;
    int currentTypeLatencySamples() const noexcept;

    // The members are declared in the order in which they must be built; the
    // state object must outlive everything that refers to it.
public:
    /** Written once per processed block by the audio thread, read by the editor's needles. */
    std::atomic<float> vuLevel { 0.0f };

private:
    StereoCompressor compressor;

public:
    /** The choices of the "os" parameter, in the order the editor lists them. */
    const juce::StringArray oversamplingChoices { "off", "2x", "4x", "8x" };

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState> apvts;
    std::unique_ptr<ProcessorPresetManager> presetManager;

    juce::dsp::LadderFilter<float> sidechainLowPass, sidechainHighPass;

    // Built by prepareToPlay for the "os" factor in force at that moment.
    std::unique_ptr<juce::dsp::Oversampling<float>> mainOversampler, dryOversampler, sidechainOversampler;

    juce::dsp::Gain<float> inputGain, outputGain, dryGain, wetGain;

    EngineBank engineBank;

    // Whatever passes the chain by (the host's bypass, power off) comes out
    // of this delay, in time with the chain. Switching the chain in or out,
    // and the type stage in or out, fades; both fades settle without one in
    // the first block after a prepare.
    LatencyDelay inputDelay;
    RaisedCosineFade chainFade, typeStageFade;
    bool switchesSettled = false;
    int passingLatency = 0;
    juce::AudioBuffer<float> delayedInput, withoutTypeStage;

    BiasDriveRamp biasRamp;

    bool prepared = false;

    // What the oversamplers and filters were built for; blocks beyond these
    // are split or narrowed so that nothing runs past their buffers.
    int preparedBlockSize = 0;
    int preparedChannels = 0;

public:
    /** The folder of the editor's settings file; empty for JUCE's folder shared by
        all users. Tests point it at a scratch folder, as on Linux the shared one
        is a system folder that no environment setting moves. */
    juce::File editorSettingsFolder;

    /** The editor's decoded artwork, kept while the processor lives so that a
        reopened editor shows at once. Nothing is decoded until an editor asks. */
    juce::SharedResourcePointer<EditorArtwork> editorArtwork;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VevozirivAudioProcessor)
};
