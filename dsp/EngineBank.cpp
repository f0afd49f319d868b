#include "EngineBank.h"

EngineBank::EngineBank()
    : units { { TapeEngine (0, 0), TapeEngine (1, 0), TapeEngine (2, 0),
                TapeEngine (3, 0), TapeEngine (4, 0), TapeEngine (5, 0),
                TapeEngine (0, 1), TapeEngine (1, 1), TapeEngine (2, 1),
                TapeEngine (3, 1), TapeEngine (4, 1), TapeEngine (5, 1) } }
{
    for (size_t i = 0; i < units.size(); ++i)
        unitTable[i] = &units[i];

    fade.jumpTo (true);
}

void EngineBank::selectEngine (int type, int variant) noexcept
{
    if (juce::isPositiveAndBelow (type, numTypes) && juce::isPositiveAndBelow (variant, numVariants))
        currentIndex = type + numTypes * variant;
}

void EngineBank::setOversamplingIndex (int index) noexcept
{
    for (auto* unit : unitTable)
        unit->setOversamplingIndex (index);
}

void EngineBank::setSolverMode (int mode) noexcept
{
    for (auto* unit : unitTable)
        unit->setSolverMode (mode);
}

void EngineBank::prepare (double sampleRate, int maximumBlockSize)
{
    for (auto* unit : unitTable)
        unit->prepare (sampleRate, maximumBlockSize);

    // A selection change made before this prepare starts without a fade,
    // and from rest unless its unit is the one that played.
    if (currentIndex != playingIndex())
        unitTable[(size_t) currentIndex]->reset();

    fadeOutIndex = fadeInIndex = currentIndex;
    fade.prepare (sampleRate, switchFadeSeconds);
    fade.jumpTo (true);

    scratch.setSize (2, maximumBlockSize, false, false, false);

    // Made at the voicings' own rate, and sounding so at every other.
    highPass.prepare ({ sampleRate, static_cast<juce::uint32> (maximumBlockSize), 2 },
                      *juce::dsp::IIR::Coefficients<float>::makeHighPass (TapeEngine::voicingRate, 10.0f),
                      TapeEngine::voicingRate);
}

int EngineBank::getMaximumLatencySamples() const noexcept
{
    auto largest = 0;

    for (const auto* unit : unitTable)
        for (int index = 0; index < TapeEngine::numOversamplers; ++index)
            largest = juce::jmax (largest, unit->getLatencySamplesAt (index));

    return largest;
}

void EngineBank::restart() noexcept
{
    fadeOutIndex = fadeInIndex = currentIndex;
    fade.jumpTo (true);
    unitTable[(size_t) currentIndex]->reset();
    highPass.reset();
}

void EngineBank::process (juce::AudioBuffer<float>& buffer) noexcept
{
    // The units and the high-pass are prepared for two channels; any
    // further channels are left as they are.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), 2);

    if (numChannels == 0 || buffer.getNumSamples() == 0)
        return;

    beginSwitchIfDue();

    if (fade.isFading())
        crossfade (buffer, numChannels);
    else
        unitTable[(size_t) playingIndex()]->process (buffer);

    juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(),
                                        static_cast<size_t> (numChannels),
                                        static_cast<size_t> (buffer.getNumSamples()));
    highPass.process (juce::dsp::ProcessContextReplacing<float> (block));
}

void EngineBank::beginSwitchIfDue() noexcept
{
    if (currentIndex == playingIndex())
        return;

    if (! fade.isFading())
    {
        fadeOutIndex = playingIndex();
        fadeInIndex = currentIndex;
        auto& incoming = *unitTable[(size_t) fadeInIndex];
        incoming.reset();
        fade.fadeInAfter (incoming.getLatencySamples());
        return;
    }

    // Back to the unit that is fading away: it is still running, so the fade
    // turns round. Any other unit waits for this fade to end.
    const auto fadingAway = fade.isTargetIn() ? fadeOutIndex : fadeInIndex;

    if (currentIndex == fadingAway)
        fade.setTarget (! fade.isTargetIn());
}

void EngineBank::crossfade (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    // The scratch was sized for the largest block, so this copy reuses it.
    scratch.setSize (numChannels, numSamples, false, false, true);

    for (int channel = 0; channel < numChannels; ++channel)
        scratch.copyFrom (channel, 0, buffer, channel, 0, numSamples);

    unitTable[(size_t) fadeInIndex]->process (buffer);
    unitTable[(size_t) fadeOutIndex]->process (scratch);

    fade.mix (buffer, scratch, numChannels, numSamples);
}
