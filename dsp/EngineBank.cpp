#include "EngineBank.h"

EngineBank::EngineBank()
    : units { { TapeEngine (0, 0), TapeEngine (1, 0), TapeEngine (2, 0),
                TapeEngine (3, 0), TapeEngine (4, 0), TapeEngine (5, 0),
                TapeEngine (0, 1), TapeEngine (1, 1), TapeEngine (2, 1),
                TapeEngine (3, 1), TapeEngine (4, 1), TapeEngine (5, 1) } }
{
    for (size_t i = 0; i < units.size(); ++i)
        unitTable[i] = &units[i];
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

    // A selection change made before this prepare starts without a fade.
    previousIndex = currentIndex;

    scratch.setSize (2, maximumBlockSize, false, false, false);

    // Made at the voicings' own rate, and sounding so at every other.
    highPass.prepare ({ sampleRate, static_cast<juce::uint32> (maximumBlockSize), 2 },
                      *juce::dsp::IIR::Coefficients<float>::makeHighPass (TapeEngine::voicingRate, 10.0f),
                      TapeEngine::voicingRate);
}

void EngineBank::process (juce::AudioBuffer<float>& buffer) noexcept
{
    // The units and the high-pass are prepared for two channels; any
    // further channels are left as they are.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), 2);

    if (numChannels == 0 || buffer.getNumSamples() == 0)
    {
        // Nothing to fade or filter, but a pending switch is complete.
        previousIndex = currentIndex;
        return;
    }

    if (currentIndex == previousIndex)
        unitTable[(size_t) currentIndex]->process (buffer);
    else
        crossfade (buffer, numChannels);

    juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(),
                                        static_cast<size_t> (numChannels),
                                        static_cast<size_t> (buffer.getNumSamples()));
    highPass.process (juce::dsp::ProcessContextReplacing<float> (block));
}

void EngineBank::crossfade (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    // The scratch was sized for the largest block, so this copy reuses it.
    scratch.setSize (numChannels, numSamples, false, false, true);

    for (int channel = 0; channel < numChannels; ++channel)
        scratch.copyFrom (channel, 0, buffer, channel, 0, numSamples);

    unitTable[(size_t) currentIndex]->process (buffer);
    unitTable[(size_t) previousIndex]->process (scratch);

    // Both ramps step by 1/n: the last sample is (n - 1)/n new, 1/n old.
    for (int channel = 0; channel < numChannels; ++channel)
    {
        buffer.applyGainRamp (channel, 0, numSamples, 0.0f, 1.0f);
        scratch.applyGainRamp (channel, 0, numSamples, 1.0f, 0.0f);
        buffer.addFrom (channel, 0, scratch, channel, 0, numSamples);
    }

    previousIndex = currentIndex;
}
