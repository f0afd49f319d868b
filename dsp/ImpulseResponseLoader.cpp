#include "ImpulseResponseLoader.h"

#include <cmath>
#include <memory>

namespace
{
// How far the response starts before its first sample once it is resampled,
// in samples at the reference rate. A response made at one rate and played
// at another is the band-limited curve through its samples, and that curve
// rises before the first of them: cutting it there bends the highs. From 48
// samples on, what is cut keeps the gain within 0.03 dB up to 18 kHz.
constexpr int leadInSamples = 48;

// The stop band of the low-pass that keeps a response from folding over when
// it is taken to a lower rate.
constexpr float bandLimitAttenuationDb = -90.0f;

/** Half the length of that low-pass for a lower rate of ratio times the
    reference rate: flat to 0.42 of the lower rate, silent from 0.58 of it on.
    What lies in between folds onto itself above 0.42, beyond anything that
    is heard as the voicing's tone. */
int bandLimitHalfOrder (double ratio)
{
    const auto transition = 0.16 * ratio;
    return static_cast<int> (std::ceil ((-bandLimitAttenuationDb - 7.95)
                                        / (2.285 * transition * juce::MathConstants<double>::twoPi) / 2.0));
}
} // namespace

ImpulseResponseLoader::ImpulseResponseLoader (const void* data, size_t size, Convolution::Trim trim,
                                              Convolution::Normalise normalise, double rate)
    : wavData (data), wavSize (size), trimming (trim), normalising (normalise), referenceRate (rate)
{
    decode();
}

int ImpulseResponseLoader::getLeadInFor (double sampleRate) const noexcept
{
    if (! hasResponse() || sampleRate == referenceRate)
        return 0;

    return juce::roundToInt (leadInSamples * sampleRate / referenceRate);
}

void ImpulseResponseLoader::loadInto (Convolution& convolution, double sampleRate)
{
    if (! hasResponse() || sampleRate == loadedRate)
        return;

    loadedRate = sampleRate;

    if (sampleRate == referenceRate)
    {
        // As JUCE loads any embedded response, so that the voicings stay as
        // they always were at the rate they were made at.
        convolution.loadImpulseResponse (wavData, wavSize, Convolution::Stereo::no, trimming, 0, normalising);
        return;
    }

    convolution.loadImpulseResponse (makeResponseFor (sampleRate), sampleRate,
                                     Convolution::Stereo::no, Convolution::Trim::no, Convolution::Normalise::no);
}

juce::AudioBuffer<float> ImpulseResponseLoader::makeResponseFor (double sampleRate) const
{
    const auto ratio = sampleRate / referenceRate;
    auto resampled = ratio < 1.0 ? resample (bandLimit (response, ratio), bandLimitHalfOrder (ratio), ratio)
                                 : resample (response, 0, ratio);

    // The same curve drawn with more samples sums to more.
    resampled.applyGain (static_cast<float> (1.0 / ratio));
    return resampled;
}

void ImpulseResponseLoader::decode()
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (wavData, wavSize, false), true));

    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->sampleRate <= 0.0)
    {
        // Nothing JUCE could load either: the convolution keeps its own.
        wavData = nullptr;
        return;
    }

    // The first channel only, as the convolution takes a mono response.
    response.setSize (1, static_cast<int> (reader->lengthInSamples));
    reader->read (&response, 0, response.getNumSamples(), 0, true, false);
    const auto fileRate = reader->sampleRate;

    // JUCE's steps, in its order: trim at the file's rate, resample, then
    // normalise or scale at the reference rate.
    if (trimming == Convolution::Trim::yes)
        trim (response);

    if (fileRate != referenceRate)
        response = resampleAsJuceDoes (response, fileRate, referenceRate);

    if (normalising == Convolution::Normalise::yes)
        normalise (response);
    else
        response.applyGain (static_cast<float> (fileRate / referenceRate));
}

juce::AudioBuffer<float> ImpulseResponseLoader::resampleAsJuceDoes (const juce::AudioBuffer<float>& buffer,
                                                                    double fileRate, double rate)
{
    // What the convolution does with a file made at another rate than the
    // one it runs at, with the same public parts, so that the response made
    // here is the one it has at the reference rate.
    const auto factorReading = fileRate / rate;
    auto original = buffer;
    juce::MemoryAudioSource memorySource (original, false);
    juce::ResamplingAudioSource resamplingSource (&memorySource, false, buffer.getNumChannels());

    const auto finalSize = juce::roundToInt (juce::jmax (1.0, buffer.getNumSamples() / factorReading));
    resamplingSource.setResamplingRatio (factorReading);
    resamplingSource.prepareToPlay (finalSize, fileRate);

    juce::AudioBuffer<float> result (buffer.getNumChannels(), finalSize);
    resamplingSource.getNextAudioBlock ({ &result, 0, result.getNumSamples() });
    return result;
}

void ImpulseResponseLoader::trim (juce::AudioBuffer<float>& buffer)
{
    // JUCE's own rule: drop what lies below -80 dB at either end.
    const auto threshold = juce::Decibels::decibelsToGain (-80.0f);
    const auto* samples = buffer.getReadPointer (0);
    const auto numSamples = buffer.getNumSamples();
    const auto isAudible = [&] (int i) { return std::abs (samples[i]) >= threshold; };

    auto first = 0;
    while (first < numSamples && ! isAudible (first))
        ++first;

    auto end = numSamples;
    while (end > first && ! isAudible (end - 1))
        --end;

    if (first == numSamples)
    {
        buffer.setSize (1, 1);
        buffer.clear();
        return;
    }

    juce::AudioBuffer<float> trimmed (1, end - first);
    trimmed.copyFrom (0, 0, buffer, 0, first, end - first);
    buffer = std::move (trimmed);
}

void ImpulseResponseLoader::normalise (juce::AudioBuffer<float>& buffer)
{
    // JUCE's own rule, applied at the reference rate as JUCE applies it there.
    auto energy = 0.0f;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        energy += buffer.getSample (0, i) * buffer.getSample (0, i);

    if (energy >= 1.0e-8f)
        buffer.applyGain (0.125f / std::sqrt (energy));
}

juce::AudioBuffer<float> ImpulseResponseLoader::bandLimit (const juce::AudioBuffer<float>& buffer, double ratio)
{
    // JUCE's Kaiser design, with an even order so that the delay is whole.
    const auto halfOrder = bandLimitHalfOrder (ratio);
    const auto beta = 0.1102f * (-bandLimitAttenuationDb - 8.7f);
    const auto kernel = juce::dsp::FilterDesign<float>::designFIRLowpassWindowMethod (
        0.5f * static_cast<float> (ratio), 1.0, static_cast<size_t> (2 * halfOrder),
        juce::dsp::WindowingFunction<float>::kaiser, beta);

    const auto* taps = kernel->getRawCoefficients();
    const auto numTaps = 2 * halfOrder + 1;
    const auto* input = buffer.getReadPointer (0);
    const auto numInput = buffer.getNumSamples();

    // As long again as the kernel reaches before and after, so that nothing
    // of the filtered response is lost; its time zero moves to halfOrder.
    juce::AudioBuffer<float> result (1, numInput + 2 * halfOrder);
    auto* output = result.getWritePointer (0);

    for (int n = 0; n < result.getNumSamples(); ++n)
    {
        auto sum = 0.0f;

        for (int k = 0; k < numTaps; ++k)
        {
            const auto i = n - k;

            if (i >= 0 && i < numInput)
                sum += taps[k] * input[i];
        }

        output[n] = sum;
    }

    return result;
}

juce::AudioBuffer<float> ImpulseResponseLoader::resample (const juce::AudioBuffer<float>& buffer,
                                                          int timeZero, double ratio)
{
    // JUCE's windowed sinc is band-limited to the lower of the two rates once
    // a response going down has been through bandLimit(). Its output sample k
    // shows the input at k * speed - latency, so the samples before the
    // response's time zero (its lead-in) and after its end come from the
    // zeros the interpolator reads past either end.
    const auto speed = 1.0 / ratio;
    const auto latency = static_cast<double> (juce::WindowedSincInterpolator::getBaseLatency());
    const auto lead = juce::roundToInt (leadInSamples * ratio);
    const auto skip = juce::roundToInt ((latency + timeZero) * ratio) - lead;
    const auto numOutput = lead + static_cast<int> (std::ceil ((buffer.getNumSamples() - timeZero) * ratio));

    juce::AudioBuffer<float> raw (1, skip + numOutput);
    juce::WindowedSincInterpolator interpolator;
    interpolator.process (speed, buffer.getReadPointer (0), raw.getWritePointer (0),
                          raw.getNumSamples(), buffer.getNumSamples(), 0);

    juce::AudioBuffer<float> result (1, numOutput);
    result.copyFrom (0, 0, raw, 0, skip, numOutput);
    return result;
}
