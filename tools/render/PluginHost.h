#pragma once

#include <JuceHeader.h>

/** One instance of a VST3 plug-in, loaded and driven through JUCE's VST3
    hosting the way a DAW drives it: layout and state before activation,
    parameters by the names the host sees, blocks through processBlock. */
class PluginHost
{
public:
    /** Which of the four plain layouts the plug-in accepts. */
    struct LayoutSupport
    {
        bool monoToMono = false;
        bool stereoToStereo = false;
        bool monoToStereo = false;
        bool stereoToMono = false;
    };

    PluginHost() = default;
    ~PluginHost();

    /** Loads the first plug-in class in the bundle, synchronously. */
    juce::Result load (const juce::File& bundle, double sampleRate, int blockSize);

    juce::AudioPluginInstance& getInstance() const noexcept { return *instance; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }

    /** Asks the plug-in about each plain layout; only while it is not prepared. */
    LayoutSupport probeLayouts() const;

    /** Gives the plug-in N inputs and N outputs; only while it is not prepared. */
    juce::Result useChannels (int numChannels);

    /** Restores a state file: either one that saveState wrote, or the
        plug-in's own state blob, which reaches it as its component state. */
    juce::Result restoreState (const juce::File& file);

    /** Saves the state as a VST3 host keeps it in its session. */
    juce::Result saveState (const juce::File& file);

    /** A parameter the host sees and a normalised value for it. */
    struct ParameterValue
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        float normalised = 0.0f;
    };

    /** Finds the parameter the host sees under this name and converts the
        value text through the plug-in itself. Refuses a value whose text, as
        the plug-in shows it, does not read as the one asked for. */
    juce::Result findParameterValue (const juce::String& name, const juce::String& valueText,
                                     ParameterValue& found) const;

    /** Sets the value as a DAW's automation does. Between two blocks, JUCE's
        VST3 hosting queues it into the parameter changes of the next one. */
    static void apply (const ParameterValue& value);

    /** findParameterValue, then apply. */
    juce::Result setParameter (const juce::String& name, const juce::String& valueText);

    void prepare (double sampleRate, int blockSize);
    void release();

    /** Long enough for a latency change that the plug-in posts from its own
        message thread to reach the host. */
    static constexpr int latencyReportMs = 100;

    /** Runs the message loop so that anything the plug-in posts to the host
        (a latency change, say) is taken in. */
    void dispatchMessages (int milliseconds = latencyReportMs);

private:
    juce::AudioProcessorParameter* findParameter (const juce::String& name) const;

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHost)
};
