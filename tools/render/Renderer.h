#pragma once

#include "LevelMeter.h"
#include "PluginHost.h"
#include "SignalSource.h"
#include "WavFileWriter.h"

#include <vector>

/** Runs a whole signal through the prepared plug-in, block by block, as a
    host's offline render does, and measures what went in and came out. */
class Renderer
{
public:
    struct Summary
    {
        int blocks = 0;
        int latencySamples = 0;
        LevelMeter input, output;

        /** The one line that goes to stderr. */
        juce::String describe() const;
    };

    /** A parameter value that lands at the start of one block (counted
        from 0), as a DAW's automation sets it between two blocks. */
    struct Change
    {
        juce::int64 block = 0;
        PluginHost::ParameterValue value;
    };

    /** The block that holds this time at this rate. */
    static juce::int64 blockAt (double seconds, double sampleRate, int blockSize);

    /** Changes at the same block land in the order given. */
    Renderer (PluginHost& host, int blockSize, std::vector<Change> changes = {});

    /** Processes the source in blocks of at most the block size (the last
        one shorter) and writes as many samples, in as many channels. */
    juce::Result render (SignalSource& source, WavFileWriter& output, Summary& summary);

private:
    PluginHost& host;
    const int blockSize;
    std::vector<Change> changes;
};
