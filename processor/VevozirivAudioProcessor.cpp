#include "VevozirivAudioProcessor.h"
#include "BiasStage.h"
#include "VevozirivAudioProcessorEditor.h"
#include "BadSampleGuard.h"
#include "StateBlobReader.h"

#include <cmath>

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

void VevozirivAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    using Oversampling = juce::dsp::Oversampling<float>;

    // The oversampling factor only changes here: building new oversamplers
    // allocates, which the audio thread must never do.
    const auto stages = static_cast<size_t> (juce::roundToInt (apvts->getRawParameterValue ("os")->load()));
    const auto numChannels = getTotalNumOutputChannels();
    const auto blockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);

    // All three paths are built alike, so the dry and side-chain copies line
    // up with the wet path without delay compensation of their own.
    for (auto* oversampler : { &mainOversampler, &sidechainOversampler, &dryOversampler })
    {
        *oversampler = std::make_unique<Oversampling> (static_cast<size_t> (numChannels), stages,
                                                       Oversampling::filterHalfBandPolyphaseIIR, true, false);
        (*oversampler)->initProcessing (static_cast<size_t> (blockSize));
    }

    const juce::dsp::ProcessSpec spec { sampleRate, static_cast<juce::uint32> (blockSize),
                                        static_cast<juce::uint32> (numChannels) };

    // The compressor and the side-chain filters are tuned for the host rate
    // although they run on the oversampled signal: their times shrink and the
    // filters' cut-offs rise with the oversampling factor.
    compressor.prepare (static_cast<float> (sampleRate));

    for (auto* filter : { &sidechainLowPass, &sidechainHighPass })
    {
        filter->reset();
        filter->prepare (spec);
    }

    // The type stage takes the settings of the coming blocks before it is
    // prepared, so that the latency reported below is the one they will have.
    const auto p = BlockParameters::read (*apvts);
    applyTypeStageSettings (p);
    engineBank.prepare (sampleRate, blockSize);

    // Preparing makes each gain jump to its target; only the targets of zero
    // left by construction make the very first block fade in.
    for (auto* gain : { &inputGain, &outputGain, &wetGain, &dryGain })
    {
        gain->prepare (spec);
        gain->setRampDurationSeconds (0.02);
    }

    // Room for the longest latency that any "os" and type can report with
    // the oversamplers built here, so that no later block allocates.
    const auto largestLatency = static_cast<int> (mainOversampler->getLatencyInSamples())
                              + engineBank.getMaximumLatencySamples() + 1;
    inputDelay.prepare (numChannels, largestLatency, blockSize);
    delayedInput.setSize (numChannels, blockSize);
    withoutTypeStage.setSize (numChannels, blockSize);

    for (auto* fade : { &chainFade, &typeStageFade })
        fade->prepare (sampleRate, switchFadeSeconds);

    switchesSettled = false;
    biasRamp.prepare (sampleRate * static_cast<double> (1 << stages));
    biasRamp.jumpToKnob (p.bias);

    preparedBlockSize = blockSize;
    preparedChannels = numChannels;
    prepared = true;

    // Hosts read the latency when they activate the plug-in and align their
    // tracks with it from the first block on.
    if (p.power)
        reportLatency (p);
}

void VevozirivAudioProcessor::releaseResources()
{
    prepared = false;
}

void VevozirivAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processInPieces (buffer, false);
}

void VevozirivAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processInPieces (buffer, true);
}

void VevozirivAudioProcessor::processInPieces (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    if (! prepared)
        return;

    juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    if (numSamples <= preparedBlockSize)
    {
        processPiece (buffer, bypassed);
        return;
    }

    // Some hosts send longer blocks than they announced. The oversamplers only
    // hold the announced length, so such a block is processed as consecutive
    // blocks of at most that length.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(),
                                        start, juce::jmin (preparedBlockSize, numSamples - start));
        processPiece (piece, bypassed);
    }
}

void VevozirivAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = getTotalNumInputChannels();
         channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, numSamples);

    const auto p = BlockParameters::read (*apvts);
    followParameters (p);

    // Channels beyond those prepared for have no room in the oversamplers or
    // the delay; they pass through as they came.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), preparedChannels);
    juce::AudioBuffer<float> chain (buffer.getArrayOfWritePointers(), numChannels, numSamples);

    inputDelay.push (chain, numChannels, numSamples);
    switchChain (p.power && ! bypassed, p);

    // Out of the chain nothing advances; power off keeps the latency last
    // reported, while the host's bypass reports what the settings would.
    if (chainFade.isFullyOut())
    {
        if (p.power)
            reportLatency (p);

        passingLatency = getLatencySamples();
        inputDelay.read (chain, numChannels, numSamples, passingLatency);
        return;
    }

    runChain (chain, p);

    // A chain coming in may bring a latency of its own (after a prepare with
    // power off, none was reported); the input that passed by stays in time
    // until it has faded out.
    if (chainFade.isFullyIn() || ! chainFade.isTargetIn())
        passingLatency = getLatencySamples();

    if (chainFade.isFading())
    {
        // The input passes by untouched once the chain is out, but what the
        // chain is mixed with must not bring in what it keeps out.
        inputDelay.read (delayedInput, numChannels, numSamples, passingLatency);
        BadSampleGuard::apply (delayedInput, numChannels);
        chainFade.mix (chain, delayedInput, numChannels, numSamples);
    }
}

void VevozirivAudioProcessor::followParameters (const BlockParameters& p)
{
    sidechainLowPass.setMode (juce::dsp::LadderFilterMode::LPF24);
    sidechainHighPass.setMode (juce::dsp::LadderFilterMode::HPF24);

    applyTypeStageSettings (p);

    inputGain.setGainDecibels (p.inputGainDb);
    outputGain.setGainDecibels (p.outputGainDb);
    dryGain.setGainLinear (p.dryGain());
    wetGain.setGainLinear (p.wetGain());

    if (const auto mode = p.timeConstantIndex(); mode >= 0)
        compressor.setTimeConstant (mode);

    compressor.setThreshold (10.0f - p.comp);
    compressor.setKnee (p.knee);

    sidechainLowPass.setCutoffFrequencyHz (p.lowPassHz);
    sidechainLowPass.setResonance (0.0f);
    sidechainHighPass.setCutoffFrequencyHz (p.highPassHz);
    sidechainHighPass.setResonance (0.0f);
}

void VevozirivAudioProcessor::switchChain (bool chainWanted, const BlockParameters& p)
{
    // Right after a prepare the chain is where the settings want it, with
    // the state that the prepare left.
    if (! switchesSettled)
    {
        chainFade.jumpTo (chainWanted);
        typeStageFade.jumpTo (! p.typeO);
        switchesSettled = true;
        return;
    }

    // What the chain held when it went out belongs to a signal long gone.
    // Restarted, it gives only its own start-up until its latency has passed.
    if (chainWanted && chainFade.isFullyOut())
    {
        restartChain (p);
        chainFade.fadeInAfter (latencyFor (p));
        return;
    }

    chainFade.setTarget (chainWanted);
}

void VevozirivAudioProcessor::restartChain (const BlockParameters& p)
{
    for (auto* oversampler : { mainOversampler.get(), sidechainOversampler.get(), dryOversampler.get() })
        oversampler->reset();

    // The filters' cut-offs and the gains land on the targets this block set.
    sidechainLowPass.reset();
    sidechainHighPass.reset();

    for (auto* gain : { &inputGain, &outputGain, &wetGain, &dryGain })
        gain->reset();

    compressor.setInputGainDb (-10.0f);
    compressor.setOutputGainDb (10.0f);
    compressor.setExternalKey (p.sidechain);
    compressor.reset();

    biasRamp.jumpToKnob (p.bias);

    engineBank.restart();
    typeStageFade.jumpTo (! p.typeO);
}

void VevozirivAudioProcessor::runChain (juce::AudioBuffer<float>& chain, const BlockParameters& p)
{
    using Context = juce::dsp::ProcessContextReplacing<float>;

    const auto numChannels = chain.getNumChannels();
    const auto mono = getTotalNumOutputChannels() < 2 || numChannels < 2;
    juce::dsp::AudioBlock<float> block (chain);

    // One NaN or infinity in the oversamplers' or the compressor's state
    // would silence or poison every block after it.
    BadSampleGuard::apply (chain, numChannels);

    inputGain.process (Context (block));

    compressor.setInputGainDb (-10.0f);
    compressor.setOutputGainDb (10.0f);

    auto wet = mainOversampler->processSamplesUp (block);
    auto sidechain = sidechainOversampler->processSamplesUp (block);
    auto dry = dryOversampler->processSamplesUp (block);

    if (p.lowPassActive())
        sidechainLowPass.process (Context (sidechain));

    if (p.highPassActive())
        sidechainHighPass.process (Context (sidechain));

    compressAndSaturate (wet, sidechain, p, mono);

    wetGain.process (Context (wet));
    dryGain.process (Context (dry));
    wet.add (dry);

    mainOversampler->processSamplesDown (block);

    runTypeStage (chain, p);

    // A chain fading out after power went off keeps the latency in force.
    if (p.power)
        reportLatency (p);

    outputGain.process (Context (block));

    const auto b = std::pow (10.0, (static_cast<double> (compressor.getGainDb()) - 2.9) / 20.0);
    vuLevel.store (vuNeedleCurve (b), std::memory_order_seq_cst);
}

void VevozirivAudioProcessor::runTypeStage (juce::AudioBuffer<float>& chain, const BlockParameters& p)
{
    const auto typeStageWanted = ! p.typeO;

    // A bank that was left out comes back from rest, like a unit that is
    // selected again.
    if (typeStageWanted && typeStageFade.isFullyOut())
    {
        engineBank.restart();
        typeStageFade.fadeInAfter (currentTypeLatencySamples());
    }
    else
    {
        typeStageFade.setTarget (typeStageWanted);
    }

    if (typeStageFade.isFullyOut())
        return;

    const auto fading = typeStageFade.isFading();
    const auto numChannels = chain.getNumChannels();
    const auto numSamples = chain.getNumSamples();

    if (fading)
        for (int channel = 0; channel < numChannels; ++channel)
            withoutTypeStage.copyFrom (channel, 0, chain, channel, 0, numSamples);

    engineBank.process (chain);

    if (fading)
        typeStageFade.mix (chain, withoutTypeStage, numChannels, numSamples);
}

void VevozirivAudioProcessor::compressAndSaturate (juce::dsp::AudioBlock<float>& wet,
                                                   juce::dsp::AudioBlock<float>& sidechain,
                                                   const BlockParameters& p, bool mono)
{
    biasRamp.setKnob (p.bias);
    const auto saturate = biasRamp.isNeeded();
    const auto numSamples = wet.getNumSamples();
    auto* keyChannel = sidechain.getChannelPointer (0);
    auto* left = wet.getChannelPointer (0);
    auto* right = mono ? nullptr : wet.getChannelPointer (1);

    // Only side-chain channel 0 keys the compressor, and it is gained whether
    // or not it keys; the setting holds for every sample of the block. The
    // compressor glides between the key and the programme, so it hears the
    // key on its way out too.
    compressor.setExternalKey (p.sidechain);

    for (size_t i = 0; i < numSamples; ++i)
    {
        keyChannel[i] *= p.sideGain;
        const auto key = keyChannel[i];

        if (mono)
        {
            compressor.processMono (left + i, key);
        }
        else if (p.stereoLink)
        {
            compressor.processStereo (left + i, right + i, key);
        }
        else
        {
            // Unlinked: both channels through the one compressor and its one
            // detector, left first.
            compressor.processMono (left + i, key);
            compressor.processMono (right + i, key);
        }

        if (saturate)
        {
            const auto bias = biasRamp.next();

            if (bias.isActive())
            {
                left[i] = bias.process (left[i]);

                if (! mono)
                    right[i] = bias.process (right[i]);
            }
        }
    }
}

void VevozirivAudioProcessor::applyTypeStageSettings (const BlockParameters& p) noexcept
{
    engineBank.setOversamplingIndex (p.oversamplingIndex());
    engineBank.setSolverMode (2);

    if (const auto type = p.selectedType(); type >= 0)
        engineBank.selectEngine (type, 0);
}

void VevozirivAudioProcessor::reportLatency (const BlockParameters& p)
{
    setLatencySamples (latencyFor (p));
}

int VevozirivAudioProcessor::latencyFor (const BlockParameters& p) const noexcept
{
    // Both figures truncate: the oversamplers' latency is fractional.
    const auto oversamplingLatency = mainOversampler->getLatencyInSamples();

    if (p.typeO)
        return static_cast<int> (oversamplingLatency);

    return static_cast<int> (oversamplingLatency + static_cast<float> (currentTypeLatencySamples()));
}

int VevozirivAudioProcessor::currentTypeLatencySamples() const noexcept
{
    return engineBank.getCurrentEngine().getLatencySamples();
}

float VevozirivAudioProcessor::vuNeedleCurve (double b) noexcept
{
    // A fitted polynomial that puts the needle where the printed scale of the
    // meter has the compressor's gain reduction.
    auto v = (0.3941142 * b + 0.000265126) + 1.47376 * b * b;
    v += -2.784559 * std::pow (b, 3.0);
    v += 3.744436 * std::pow (b, 4.0);
    v += -1.828593 * std::pow (b, 5.0);

    if (v < 0.0)
        return 0.0f;

    if (v > 1.0)
        return 1.0f;

    return static_cast<float> (v);
}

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
// JUCE's VST3 client lists the one program to hosts, which show its name in
// their program menus: a nameless entry looks broken there.
const juce::String VevozirivAudioProcessor::getProgramName (int index) { return index == 0 ? "Default" : juce::String(); }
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
    auto tree = StateBlobReader::read (data, static_cast<size_t> (juce::jmax (0, sizeInBytes)));

    if (! tree.isValid())
        return;

    dropValuesThatAreNotNumbers (tree);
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

void VevozirivAudioProcessor::dropValuesThatAreNotNumbers (juce::ValueTree& tree)
{
    // JUCE reads the tree it takes over as text and as numbers. A stored NaN
    // is undefined behaviour as text and passes every clamp as a number, so
    // it would reach the audio thread as it is. Properties that hold NaN, or
    // parameter values that read as NaN, are dropped: a parameter without a
    // value gets its default. (Infinities are fine: they clamp to the range.)
    for (auto i = tree.getNumProperties(); --i >= 0;)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree[name];

        if ((value.isDouble() || name == juce::Identifier ("value")) && std::isnan (static_cast<double> (value)))
            tree.removeProperty (name, nullptr);
    }

    for (auto child : tree)
        dropValuesThatAreNotNumbers (child);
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
