#include "PluginHost.h"
#include "NumberText.h"

#include <cmath>

namespace
{
// The XML that JUCE's VST3 hosting keeps a plug-in's session state in.
constexpr const char* hostStateTag = "VST3PluginState";
constexpr const char* componentStateTag = "IComponent";

juce::AudioProcessor::BusesLayout makeLayout (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

juce::AudioChannelSet channelSetFor (int numChannels)
{
    return numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
}

// True when the text the plug-in shows for a value says the same as the text
// that was asked for: the same words, or the same number to the precision
// that the shown text carries ("2.4" is shown as "2" by a whole-number
// parameter, "90" as "60.000" by one that ends at 60, which is a refusal).
bool textsAgree (const juce::String& asked, const juce::String& shown)
{
    if (asked.trim().equalsIgnoreCase (shown.trim()))
        return true;

    const auto askedNumber = NumberText::parse (asked);
    const auto shownNumber = NumberText::parse (shown);

    if (! askedNumber.has_value() || ! shownNumber.has_value())
        return false;

    const auto trimmedShown = shown.trim();
    const auto decimals = trimmedShown.containsChar ('.')
                            ? trimmedShown.fromLastOccurrenceOf (".", false, false).length()
                            : 0;
    const auto tolerance = 0.5 * std::pow (10.0, -decimals) * (1.0 + 1.0e-9);

    return std::abs (*askedNumber - *shownNumber) <= tolerance;
}

// JUCE asserts when it is handed a bundle without a loadable module, so a
// folder that plainly holds none is refused here, with its own message.
juce::Result checkBundleHoldsAModule (const juce::File& bundle)
{
    if (! bundle.isDirectory())
        return juce::Result::ok(); // a single-file module: JUCE's loader decides

    const auto moduleName = bundle.getFileNameWithoutExtension() + ".so";

    for (const auto& platform : bundle.getChildFile ("Contents").findChildFiles (juce::File::findDirectories, false, "*-linux"))
        if (platform.getChildFile (moduleName).existsAsFile())
            return juce::Result::ok();

    return juce::Result::fail ("no " + moduleName + " in " + bundle.getFullPathName() + "/Contents/*-linux");
}

juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}
} // namespace

PluginHost::~PluginHost()
{
    if (instance != nullptr)
        release();
}

juce::Result PluginHost::load (const juce::File& bundle, double sampleRate, int blockSize)
{
    if (! bundle.exists())
        return juce::Result::fail ("no plug-in bundle at " + bundle.getFullPathName());

    if (auto result = checkBundleHoldsAModule (bundle); result.failed())
        return result;

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
        return juce::Result::fail ("cannot load a VST3 plug-in from " + bundle.getFullPathName());

    description = *found.getFirst();

    // A VST3 plug-in may be created on the message thread without a running
    // message loop, so this returns the instance or the reason it failed.
    juce::String error;
    instance = format.createInstanceFromDescription (description, sampleRate, blockSize, error);

    if (instance == nullptr)
        return juce::Result::fail ("cannot create the plug-in from " + bundle.getFullPathName()
                                   + (error.isNotEmpty() ? ": " + error : juce::String()));

    // An offline render: the plug-in may take its time over each block.
    instance->setNonRealtime (true);
    return juce::Result::ok();
}

PluginHost::LayoutSupport PluginHost::probeLayouts() const
{
    jassert (! prepared);

    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    LayoutSupport support;
    support.monoToMono = instance->checkBusesLayoutSupported (makeLayout (mono, mono));
    support.stereoToStereo = instance->checkBusesLayoutSupported (makeLayout (stereo, stereo));
    support.monoToStereo = instance->checkBusesLayoutSupported (makeLayout (mono, stereo));
    support.stereoToMono = instance->checkBusesLayoutSupported (makeLayout (stereo, mono));
    return support;
}

juce::Result PluginHost::useChannels (int numChannels)
{
    jassert (! prepared);

    const auto set = channelSetFor (numChannels);

    if (instance->getBusCount (true) != 1 || instance->getBusCount (false) != 1
        || ! instance->setBusesLayout (makeLayout (set, set)))
        return juce::Result::fail ("the plug-in does not accept " + juce::String (numChannels)
                                   + " channel(s) in and out");

    return juce::Result::ok();
}

juce::Result PluginHost::restoreState (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.existsAsFile() || ! file.loadFileAsData (data))
        return juce::Result::fail ("cannot read the state file " + file.getFullPathName());

    const auto size = static_cast<int> (data.getSize());
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), size);

    if (xml != nullptr && xml->hasTagName (hostStateTag))
    {
        instance->setStateInformation (data.getData(), size);
    }
    else
    {
        // The plug-in's own blob: hand it over as the component state, the
        // way it reaches the plug-in inside a host session.
        juce::XmlElement session (hostStateTag);
        session.createNewChildElement (componentStateTag)->addTextElement (data.toBase64Encoding());

        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary (session, wrapped);
        instance->setStateInformation (wrapped.getData(), static_cast<int> (wrapped.getSize()));
    }

    return juce::Result::ok();
}

juce::Result PluginHost::saveState (const juce::File& file)
{
    juce::MemoryBlock data;
    instance->getStateInformation (data);

    if (! file.replaceWithData (data.getData(), data.getSize()))
        return juce::Result::fail ("cannot write the state file " + file.getFullPathName());

    return juce::Result::ok();
}

juce::Result PluginHost::findParameterValue (const juce::String& name, const juce::String& valueText,
                                            ParameterValue& found) const
{
    auto* parameter = findParameter (name);

    if (parameter == nullptr)
        return juce::Result::fail ("the plug-in has no parameter named " + quoted (name));

    const auto normalised = parameter->getValueForText (valueText);
    const auto shown = parameter->getText (normalised, 1024);

    if (! textsAgree (valueText, shown))
        return juce::Result::fail ("parameter " + quoted (name) + " refuses the value " + quoted (valueText)
                                   + " (the plug-in reads it as " + quoted (shown) + ")");

    found = { parameter, normalised };
    return juce::Result::ok();
}

void PluginHost::apply (const ParameterValue& value)
{
    value.parameter->setValueNotifyingHost (value.normalised);
}

juce::Result PluginHost::setParameter (const juce::String& name, const juce::String& valueText)
{
    ParameterValue value;

    if (auto result = findParameterValue (name, valueText, value); result.failed())
        return result;

    apply (value);
    return juce::Result::ok();
}

void PluginHost::prepare (double sampleRate, int blockSize)
{
    instance->prepareToPlay (sampleRate, blockSize);
    prepared = true;
}

void PluginHost::release()
{
    if (prepared)
        instance->releaseResources();

    prepared = false;
}

void PluginHost::dispatchMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::AudioProcessorParameter* PluginHost::findParameter (const juce::String& name) const
{
    for (auto* parameter : instance->getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}

