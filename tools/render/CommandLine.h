#pragma once

#include <JuceHeader.h>

#include <optional>
#include <vector>

/** The options of osterlind-render, parsed and checked before anything is
    loaded, so that a mistake on the command line never costs a plug-in load. */
class CommandLine
{
public:
    /** One --set NAME=VALUE, in the order given. */
    struct Setting
    {
        juce::String name;
        juce::String value;
    };

    /** One --at SECONDS NAME=VALUE: a setting that lands at the start of the
        block holding that time. */
    struct TimedSetting
    {
        double seconds = 0.0;
        Setting setting;
    };

    struct Options
    {
        bool showHelp = false;
        juce::File plugin;
        bool printInfo = false;
        juce::File input;
        std::optional<double> demoSeconds;
        juce::File output;
        std::optional<double> sampleRate;
        int blockSize = 512;
        std::optional<int> channels;
        std::vector<Setting> settings;
        std::vector<TimedSetting> timedSettings;
        juce::File stateIn;
        juce::File stateOut;

        bool rendersAudio() const { return input != juce::File() || demoSeconds.has_value(); }
    };

    static constexpr int defaultDemoRate = 48000;

    /** Parses the arguments that follow the program name. On failure the
        message names the option at fault. */
    static juce::Result parse (const juce::StringArray& arguments, Options& options);

    /** The text that --help prints. */
    static juce::String getUsage();
};
