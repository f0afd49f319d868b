#pragma once

#include "PluginHost.h"

/** Runs a whole signal through the prepared plug-in, block by block, as a
    host's offline render does, and measures what went in and came out. */
class Renderer
{
public:
    struct Levels
    {
        float peak = 0.0f;
        float rms = 0.0f;

        static Levels of (const juce::AudioBuffer<float>& buffer);
    };

    struct Summary
    {
        int blocks = 0;
        int latencySamples = 0;
        Levels input, output;

        /** The one line that goes to stderr. */
        juce::String describe() const;
    };

    Renderer (PluginHost& host, int blockSize);

    /** Processes the input in blocks of at most the block size (the last one
        shorter) into an output of the same channels and length. */
    Summary render (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output);

private:
    PluginHost& host;
    const int blockSize;
};
