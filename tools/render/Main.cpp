#include "CommandLine.h"
#include "DemoSignal.h"
#include "InfoPrinter.h"
#include "PluginHost.h"
#include "Renderer.h"
#include "WavFileSource.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace
{
constexpr int exitFailure = 2;

juce::Result openSource (const CommandLine::Options& options, std::unique_ptr<SignalSource>& source)
{
    if (options.demoSeconds.has_value())
    {
        const auto rate = options.sampleRate.value_or (CommandLine::defaultDemoRate);
        const auto length = static_cast<juce::int64> (std::llround (*options.demoSeconds * rate));
        source = std::make_unique<DemoSignal> (rate, length, options.channels.value_or (2));
        return juce::Result::ok();
    }

    auto file = std::make_unique<WavFileSource>();

    if (auto result = file->open (options.input); result.failed())
        return result;

    const auto path = options.input.getFullPathName();

    if (file->getNumChannels() > 2)
        return juce::Result::fail (path + " has more than two channels");

    if (options.channels.has_value() && *options.channels != file->getNumChannels())
        return juce::Result::fail (path + " has " + juce::String (file->getNumChannels())
                                   + " channel(s), --channels asks for " + juce::String (*options.channels));

    source = std::move (file);
    return juce::Result::ok();
}

// Every --at is checked before anything is rendered: its name and value as
// --set checks them, and its time against the input's length.
juce::Result findChanges (const CommandLine::Options& options, const PluginHost& host, const SignalSource& source,
                          std::vector<Renderer::Change>& changes)
{
    for (const auto& timed : options.timedSettings)
    {
        Renderer::Change change;
        change.block = Renderer::blockAt (timed.seconds, source.getSampleRate(), options.blockSize);

        if (change.block * options.blockSize >= source.getLengthInSamples())
            return juce::Result::fail ("--at " + juce::String (timed.seconds) + " is past the end of the input");

        if (auto result = host.findParameterValue (timed.setting.name, timed.setting.value, change.value); result.failed())
            return result;

        changes.push_back (change);
    }

    return juce::Result::ok();
}

juce::Result render (const CommandLine::Options& options, PluginHost& host, SignalSource& source,
                     std::vector<Renderer::Change> changes)
{
    WavFileWriter output;

    if (auto result = output.open (options.output, source.getSampleRate(), source.getNumChannels()); result.failed())
        return result;

    Renderer::Summary summary;

    if (auto result = Renderer (host, options.blockSize, std::move (changes)).render (source, output, summary); result.failed())
        return result;

    std::cerr << "osterlind-render: " << summary.describe() << std::endl;
    return juce::Result::ok();
}

juce::Result run (const CommandLine::Options& options)
{
    // The input decides the rate and the channels, so it is opened (and can
    // fail) before the plug-in is loaded.
    std::unique_ptr<SignalSource> source;

    if (options.rendersAudio())
        if (auto result = openSource (options, source); result.failed())
            return result;

    const auto sampleRate = source != nullptr ? source->getSampleRate()
                                              : options.sampleRate.value_or (CommandLine::defaultDemoRate);
    const auto numChannels = source != nullptr ? source->getNumChannels() : options.channels.value_or (2);

    PluginHost host;

    if (auto result = host.load (options.plugin, sampleRate, options.blockSize); result.failed())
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

    std::vector<Renderer::Change> changes;

    if (source != nullptr)
        if (auto result = findChanges (options, host, *source, changes); result.failed())
            return result;

    host.prepare (sampleRate, options.blockSize);

    if (options.printInfo)
    {
        // JUCE's hosting reads the latency before it activates the plug-in and
        // learns of the one that activation gives only from the plug-in's report.
        host.dispatchMessages();
        std::cout << InfoPrinter::toJson (host, layouts) << std::endl;
    }

    if (source != nullptr)
        if (auto result = render (options, host, *source, std::move (changes)); result.failed())
            return result;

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
