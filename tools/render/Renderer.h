#pragma once

#include "LevelMeter.h"
#include "PluginHost.h"
#include "SignalSource.h"
#include "WavFileWriter.h"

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

    Renderer (PluginHost& host, int blockSize);

    /** Processes the source in blocks of at most the block size (the last
        one shorter) and writes as many samples, in as many channels. */
    juce::Result render (SignalSource& source, WavFileWriter& output, Summary& summary);

private:
    PluginHost& host;
    const int blockSize;
};
