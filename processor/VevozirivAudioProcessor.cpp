#include "VevozirivAudioProcessor.h"
#include "VevozirivAudioProcessorEditor.h"

VevozirivAudioProcessor::VevozirivAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    apvts = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr,
                                                                  juce::Identifier ("DidiReredav"),
                                                                  generateLayout());

    const auto presetFolder = getPresetFolder();

    // Last: the manager writes into the complete state tree and may save it.
    presetManager = std::make_unique<ProcessorPresetManager> (*this, *apvts, presetFolder, ".rcp");
}

juce::File VevozirivAudioProcessor::getPresetFolder() const
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    // Only the folder itself, never its contents: a read-only documents folder
    // would keep the preset folder from being created.
    documents.setReadOnly (false, false);

    return documents.getChildFile ("Quorvane/Presets/Osterlind/");
}

VevozirivAudioProcessor::~VevozirivAudioProcessor() = default;

const juce::String VevozirivAudioProcessor::getName() const { return "Osterlind"; }

void VevozirivAudioProcessor::prepareToPlay (double, int) {}

void VevozirivAudioProcessor::releaseResources() {}

void VevozirivAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

double VevozirivAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool VevozirivAudioProcessor::acceptsMidi() const { return false; }
bool VevozirivAudioProcessor::producesMidi() const { return false; }
bool VevozirivAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* VevozirivAudioProcessor::createEditor()
{
    return new VevozirivAudioProcessorEditor (*this);
}

bool VevozirivAudioProcessor::hasEditor() const { return true; }

int VevozirivAudioProcessor::getNumPrograms() { return 1; }
int VevozirivAudioProcessor::getCurrentProgram() { return 0; }
void VevozirivAudioProcessor::setCurrentProgram (int) {}
const juce::String VevozirivAudioProcessor::getProgramName (int) { return {}; }
void VevozirivAudioProcessor::changeProgramName (int, const juce::String&) {}

void VevozirivAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The value-tree state copies parameter changes into its tree on a timer;
    // copyState flushes them first, so a host saving right after an edit
    // stores the new values. The stream starts at the beginning of the block
    // and trims it when it closes, so whatever it held before is replaced.
    juce::MemoryOutputStream stream (destData, false);
    apvts->copyState().writeToStream (stream);
}

void VevozirivAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto tree = juce::ValueTree::readFromData (data, static_cast<size_t> (juce::jmax (0, sizeInBytes)));

    if (! tree.isValid())
        return;

    keepParametersMissingFrom (tree);
    apvts->state = tree;
}

void VevozirivAudioProcessor::keepParametersMissingFrom (juce::ValueTree& tree) const
{
    // A state saved without some parameter (an older or hand-made one) must
    // leave that parameter where it is. Left alone, the value-tree state would
    // give such a parameter a fresh child without a value, that is its default.
    for (auto* parameter : getParameters())
    {
        const auto& id = dynamic_cast<const juce::AudioProcessorParameterWithID&> (*parameter).paramID;

        if (tree.getChildWithProperty ("id", id).isValid())
            continue;

        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", apvts->getRawParameterValue (id)->load(), nullptr);
        tree.appendChild (child, nullptr);
    }
}

bool VevozirivAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VevozirivAudioProcessor();
}
