/*
 * Drives the plug-in through a signal in one forward pass: each block gets its due parameter
 * changes, is filled from the source, metered, processed in place, metered again and written. The
 * host must already be prepared, and the first failed read or write ends the pass with the summary
 * only partly filled.
 */
#include "Renderer.h"

#include <algorithm>
#include <cmath>

juce::String Renderer::Summary::describe() const
{
    return juce::String (blocks) + " blocks, latency " + juce::String (latencySamples) + " samples, "
           + "input " + input.describe() + ", output " + output.describe();
}

juce::int64 Renderer::blockAt (double seconds, double sampleRate, int blockSize)
{
    // Rounds down to the block under way: 1 second at 48000 with blocks of 512 is 93.75, so block
    // 93.
    return static_cast<juce::int64> (std::floor (seconds * sampleRate / blockSize));
}

Renderer::Renderer (PluginHost& hostToUse, int maximumBlockSize, std::vector<Change> changesToMake)
    : host (hostToUse), blockSize (maximumBlockSize), changes (std::move (changesToMake))
{
    // The render loop walks the changes once and never looks back, so an unsorted list would leave
    // some unapplied.
    std::stable_sort (changes.begin(), changes.end(),
                      [] (const Change& a, const Change& b) { return a.block < b.block; });
}

juce::Result Renderer::render (SignalSource& source, WavFileWriter& output, Summary& summary)
{
    auto& plugin = host.getInstance();
    const auto numChannels = source.getNumChannels();
    const auto bufferChannels = juce::jmax (numChannels,
                                            plugin.getTotalNumInputChannels(),
                                            plugin.getTotalNumOutputChannels());

    juce::AudioBuffer<float> block (bufferChannels, blockSize);
    juce::MidiBuffer midi;
    auto nextChange = changes.cbegin();

    for (juce::int64 start = 0; start < source.getLengthInSamples(); start += blockSize)
    {
        for (; nextChange != changes.cend() && nextChange->block == start / blockSize; ++nextChange)
            PluginHost::apply (nextChange->value);

        // 1000 samples in blocks of 512 come out as 512 and then 488.
        const auto length = static_cast<int> (juce::jmin (static_cast<juce::int64> (blockSize),
                                                          source.getLengthInSamples() - start));
        block.setSize (bufferChannels, length, false, false, true);
        // The resize above reuses the memory without clearing it, so the last block's output would
        // linger in channels the source does not fill.
        block.clear();

        if (auto result = source.readNext (block, length); result.failed())
            return result;

        summary.input.add (block, numChannels, length);

        plugin.processBlock (block, midi);
        // Events the plug-in put out would otherwise be fed back to it as input with the next
        // block.
        midi.clear();

        summary.output.add (block, numChannels, length);

        if (auto result = output.write (block, length); result.failed())
            return result;

        ++summary.blocks;
    }

    host.dispatchMessages();
    summary.latencySamples = plugin.getLatencySamples();
    return output.close();
}
