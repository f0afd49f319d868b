#include "CommandLine.h"
#include "DemoSignal.h"
#include "InfoPrinter.h"
#include "PluginHost.h"
#include "Renderer.h"
#include "WavFile.h"

#include <iostream>

namespace
{
constexpr int exitFailure = 2;

juce::Result loadSignal (const CommandLine::Options& options, WavFile::Audio& audio)
{
    if (options.demoSeconds.has_value())
    {
        audio.sampleRate = options.sampleRate.value_or (CommandLine::defaultDemoRate);
        const auto numSamples = juce::roundToInt (*options.demoSeconds * audio.sampleRate);
        audio.samples = DemoSignal::generate (audio.sampleRate, numSamples, options.channels.value_or (2));
        return juce::Result::ok();
    }

    auto result = WavFile::read (options.input, audio);

    if (result.wasOk() && options.channels.has_value() && *options.channels != audio.samples.getNumChannels())
        return juce::Result::fail (options.input.getFullPathName() + " has "
                                   + juce::String (audio.samples.getNumChannels()) + " channel(s), --channels asks for "
                                   + juce::String (*options.channels));

    if (result.wasOk() && audio.samples.getNumChannels() > 2)
        return juce::Result::fail (options.input.getFullPathName() + " has more than two channels");

    return result;
}

juce::Result run (const CommandLine::Options& options)
{
    // The input decides the rate and channels, so it is read (and can fail)
    // before the plug-in is loaded.
    WavFile::Audio input;
    input.sampleRate = options.sampleRate.value_or (CommandLine::defaultDemoRate);

    if (options.rendersAudio())
        if (auto result = loadSignal (options, input); result.failed())
            return result;

    const auto numChannels = options.rendersAudio() ? input.samples.getNumChannels() : options.channels.value_or (2);

    PluginHost host;

    if (auto result = host.load (options.plugin, input.sampleRate, options.blockSize); result.failed())
        return result;

    const auto layouts = host.probeLayouts();

    if (auto result = host.useChannels (numChannels); result.failed())
        return result;

    // As when a host opens a saved session: state and settings first, then
    // the plug-in is prepared, so prepare-time settings count from block one.
    if (options.stateIn != juce::File())
        if (auto result = host.restoreState (options.stateIn); result.failed())
            return result;

    for (const auto& setting : options.settings)
        if (auto result = host.setParameter (setting.name, setting.value); result.failed())
            return result;

    host.prepare (input.sampleRate, options.blockSize);

    if (options.printInfo)
        std::cout << InfoPrinter::toJson (host, layouts) << std::endl;

    if (options.rendersAudio())
    {
        WavFile::Audio output;
        output.sampleRate = input.sampleRate;

        const auto summary = Renderer (host, options.blockSize).render (input.samples, output.samples);

        if (auto result = WavFile::writeFloat (options.output, output); result.failed())
            return result;

        std::cerr << "osterlind-render: " << summary.describe() << std::endl;
    }

    host.release();

    if (options.stateOut != juce::File())
        return host.saveState (options.stateOut);

    return juce::Result::ok();
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    CommandLine::Options options;

    if (auto result = CommandLine::parse (arguments, options); result.failed())
    {
        std::cerr << "osterlind-render: " << result.getErrorMessage() << std::endl;
        return exitFailure;
    }

    if (options.showHelp)
    {
        std::cout << CommandLine::getUsage();
        return 0;
    }

    // VST3 hosting needs JUCE's message manager on this thread; no window is
    // ever opened, so no display is needed.
    juce::ScopedJuceInitialiser_GUI juce;

    if (auto result = run (options); result.failed())
    {
        std::cerr << "osterlind-render: " << result.getErrorMessage() << std::endl;
        return exitFailure;
    }

    return 0;
}
