#include "Renderer.h"

juce::String Renderer::Summary::describe() const
{
    return juce::String (blocks) + " blocks, latency " + juce::String (latencySamples) + " samples, "
           + "input " + input.describe() + ", output " + output.describe();
}

Renderer::Renderer (PluginHost& hostToUse, int maximumBlockSize)
    : host (hostToUse), blockSize (maximumBlockSize)
{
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

    for (juce::int64 start = 0; start < source.getLengthInSamples(); start += blockSize)
    {
        const auto length = static_cast<int> (juce::jmin (static_cast<juce::int64> (blockSize),
                                                          source.getLengthInSamples() - start));
        block.setSize (bufferChannels, length, false, false, true);
        block.clear();

        if (auto result = source.readNext (block, length); result.failed())
            return result;

        summary.input.add (block, numChannels, length);

        plugin.processBlock (block, midi);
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
