/*
 * Gathers facts about a loaded plug-in into nested juce::var objects and turns them into text. The
 * describe method reads names, latency and parameters from the host's instance at the moment of
 * the call, while the layouts are passed in as an answer taken earlier. Two helpers build the
 * nested objects, and toJson only formats what describe returns. The host must have loaded its
 * plug-in first, because describe dereferences the instance.
 */
#include "InfoPrinter.h"

namespace
{
juce::var describeLayouts (const PluginHost::LayoutSupport& layouts)
{
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("monoToMono", layouts.monoToMono);
    object->setProperty ("stereoToStereo", layouts.stereoToStereo);
    object->setProperty ("monoToStereo", layouts.monoToStereo);
    object->setProperty ("stereoToMono", layouts.stereoToMono);
    // The var takes a counted reference to the object, so the unique_ptr has to let go of it or it
    // would delete it on return.
    return object.release();
}

juce::var describeParameter (const juce::AudioProcessorParameter& parameter)
{
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("index", parameter.getParameterIndex());
    object->setProperty ("name", parameter.getName (1024));
    object->setProperty ("label", parameter.getLabel());
    // This is the normalised default, from 0 to 1, while the text below words the current value,
    // so the two can differ in scale and in setting.
    object->setProperty ("default", parameter.getDefaultValue());
    object->setProperty ("text", parameter.getCurrentValueAsText());
    return object.release();
}
} // namespace

juce::var InfoPrinter::describe (const PluginHost& host, const PluginHost::LayoutSupport& layouts)
{
    auto& plugin = host.getInstance();
    const auto& description = host.getDescription();

    juce::Array<juce::var> parameters;

    for (const auto* parameter : plugin.getParameters())
        parameters.add (describeParameter (*parameter));

    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("name", plugin.getName());
    object->setProperty ("vendor", description.manufacturerName);
    object->setProperty ("version", description.version);
    object->setProperty ("latencySamples", plugin.getLatencySamples());
    object->setProperty ("numPrograms", plugin.getNumPrograms());
    object->setProperty ("acceptsMidi", plugin.acceptsMidi());
    object->setProperty ("producesMidi", plugin.producesMidi());
    // Asking a VST3 plug-in means letting it create its view; the view is
    // never attached to a window.
    object->setProperty ("hasEditor", plugin.hasEditor());
    object->setProperty ("layouts", describeLayouts (layouts));
    object->setProperty ("parameters", parameters);
    return object.release();
}

juce::String InfoPrinter::toJson (const PluginHost& host, const PluginHost::LayoutSupport& layouts)
{
    return juce::JSON::toString (describe (host, layouts), true);
}
