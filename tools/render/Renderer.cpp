#include "Renderer.h"

#include <cmath>

namespace
{
// Long enough for a latency change that the plug-in posts from its own
// message thread to reach the host.
constexpr int latencyReportMs = 100;

juce::String toDecibels (float gain)
{
    if (gain <= 0.0f)
        return "-inf";

    return juce::String (juce::Decibels::gainToDecibels (gain, -1000.0f), 2);
}
} // namespace

Renderer::Levels Renderer::Levels::of (const juce::AudioBuffer<float>& buffer)
{
    Levels levels;
    double sumOfSquares = 0.0;
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);

        for (int i = 0; i < numSamples; ++i)
        {
            levels.peak = juce::jmax (levels.peak, std::abs (samples[i]));
            sumOfSquares += static_cast<double> (samples[i]) * samples[i];
        }
    }

    const auto count = static_cast<double> (numChannels) * numSamples;
    levels.rms = count > 0.0 ? static_cast<float> (std::sqrt (sumOfSquares / count)) : 0.0f;
    return levels;
}

juce::String Renderer::Summary::describe() const
{
    return juce::String (blocks) + " blocks, latency " + juce::String (latencySamples) + " samples, "
           + "input peak " + toDecibels (input.peak) + " dBFS RMS " + toDecibels (input.rms) + " dBFS, "
           + "output peak " + toDecibels (output.peak) + " dBFS RMS " + toDecibels (output.rms) + " dBFS";
}

Renderer::Renderer (PluginHost& hostToUse, int maximumBlockSize)
    : host (hostToUse), blockSize (maximumBlockSize)
{
}

Renderer::Summary Renderer::render (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output)
{
    auto& plugin = host.getInstance();
    const auto numChannels = input.getNumChannels();
    const auto numSamples = input.getNumSamples();
    const auto bufferChannels = juce::jmax (numChannels,
                                            plugin.getTotalNumInputChannels(),
                                            plugin.getTotalNumOutputChannels());

    juce::AudioBuffer<float> block (bufferChannels, blockSize);
    juce::MidiBuffer midi;
    output.setSize (numChannels, numSamples);

    Summary summary;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, numSamples - start);
        block.setSize (bufferChannels, length, false, false, true);
        block.clear();

        for (int channel = 0; channel < numChannels; ++channel)
            block.copyFrom (channel, 0, input, channel, start, length);

        plugin.processBlock (block, midi);
        midi.clear();

        for (int channel = 0; channel < numChannels; ++channel)
            output.copyFrom (channel, start, block, channel, 0, length);

        ++summary.blocks;
    }

    host.dispatchMessages (latencyReportMs);

    summary.latencySamples = plugin.getLatencySamples();
    summary.input = Levels::of (input);
    summary.output = Levels::of (output);
    return summary;
}
