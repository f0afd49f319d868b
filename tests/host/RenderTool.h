#pragma once

#include <JuceHeader.h>

/** Runs the built osterlind-render against the built bundle in a child
    process and hands back its exit status and both output streams. */
class RenderTool
{
public:
    struct Run
    {
        int exitCode = -1;
        juce::String standardOutput;
        juce::String standardError;

        /** The lines of stderr that the tool itself wrote, without its
            "osterlind-render: " prefix (debug builds of JUCE add lines of
            their own). */
        juce::StringArray toolMessages() const;
    };

    /** The bundle under test, as an absolute path. */
    static juce::String getBundlePath();

    /** Runs the tool with exactly these arguments (no --plugin added). */
    static Run run (const juce::StringArray& arguments);

    /** Runs --plugin BUNDLE --info with the extra arguments and parses the
        JSON; a failed run or unreadable JSON gives a void var. */
    static juce::var info (const juce::StringArray& extraArguments = {});
};
