/*
 * Computes the expected output one frame at a time: input gain, compressor, saturation, then the
 * mix with the dry signal. The constructor fixes the settings, and the compressor carries its
 * state from one process call to the next, so buffers must arrive in playing order. vu reads the
 * gain left by the last frame.
 */
#include "ReferenceChain.h"
#include "VevozirivAudioProcessor.h"

#include <cmath>

ReferenceChain::ReferenceChain (const Settings& s, double sampleRate) : settings (s)
{
    compressor.prepare (static_cast<float> (sampleRate));
    compressor.setTimeConstant (settings.timeConstant);
    // A comp of 40 gives a threshold of -30 dB, and -10 gives +20 dB. The -10 dB input and +10 dB
    // output gains below cancel each other.
    compressor.setThreshold (10.0f - settings.comp);
    compressor.setKnee (settings.knee);
    compressor.setInputGainDb (-10.0f);
    compressor.setOutputGainDb (10.0f);
    compressor.setExternalKey (settings.sidechain);
}

float ReferenceChain::saturate (float x) const
{
    // A bias up to 0.1 gives a drive of at most 1 and leaves the sample unchanged. A bias of 0.4
    // gives a drive of 1.3 and a level of about 1.42, so an input of 1 comes out near 0.83.
    const auto drive = static_cast<float> (static_cast<double> (settings.bias) + 0.9);

    if (drive <= 1.0f)
        return x;

    const auto level = std::exp (static_cast<float> (1.0 / (static_cast<double> (drive) * 2.2)));
    return std::atan (x * drive) * 0.63661975f * level;
}

void ReferenceChain::process (juce::AudioBuffer<float>& buffer)
{
    const auto mono = buffer.getNumChannels() == 1;
    const auto inputGain = juce::Decibels::decibelsToGain (settings.inputGainDb);
    const auto wet = settings.mix / 100.0f;
    const auto dry = 1.0f - wet;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // Room for two channels, so the buffer must not have more. The dry signal kept in "in"
        // already includes the input gain.
        float in[2] {}, out[2] {};

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            in[c] = out[c] = buffer.getSample (c, i) * inputGain;

        const auto key = settings.sidechain ? in[0] * settings.sideGain : 0.0f;

        if (mono)
            compressor.processMono (&out[0], key);
        else if (settings.stereoLink)
            compressor.processStereo (&out[0], &out[1], key);
        else
        {
            // Both channels pass through the same compressor object, left first, so this order is
            // part of the expected result.
            compressor.processMono (&out[0], key);
            compressor.processMono (&out[1], key);
        }

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.setSample (c, i, saturate (out[c]) * wet + in[c] * dry);
    }
}

float ReferenceChain::vu() const
{
    return VevozirivAudioProcessor::vuNeedleCurve (
        std::pow (10.0, (static_cast<double> (compressor.getGainDb()) - 2.9) / 20.0));
}
