#pragma once

#include <JuceHeader.h>

/** Hands a convolution an embedded impulse response made for the processing
    rate, so that a voicing sounds the same whatever the rate.

    The voicings were made at one rate, the reference rate. There the
    convolution gets the WAV exactly as JUCE loads an embedded response: it
    trims it, takes it from the file's rate to the reference rate with its own
    resampler where the two differ, and normalises it or scales it by the
    ratio of the rates. The loader makes that same response once, and for any
    other rate resamples it band-limited and scales it by the ratio of the
    rates, which keeps the level: a response twice as long at twice the rate
    would otherwise sum to twice the gain. The convolution then takes it as it
    is, without resampling, trimming or normalising it again.

    Everything here allocates and runs off the audio thread (construction and
    prepare).
*/
class ImpulseResponseLoader
{
public:
    using Convolution = juce::dsp::Convolution;

    /** No response: the convolution keeps whatever it has. */
    ImpulseResponseLoader() = default;

    /** wavData must outlive the loader (embedded data does). */
    ImpulseResponseLoader (const void* wavData, size_t wavSize, Convolution::Trim trim,
                           Convolution::Normalise normalise, double referenceRate);

    ImpulseResponseLoader (ImpulseResponseLoader&&) = default;
    ImpulseResponseLoader& operator= (ImpulseResponseLoader&&) = default;

    bool hasResponse() const noexcept { return wavData != nullptr; }

    /** How many samples at sampleRate the response starts before its time
        zero, which the convolution's output is late by: none at the
        reference rate. */
    int getLeadInFor (double sampleRate) const noexcept;

    /** Queues the response for sampleRate on the convolution, unless the last
        one queued was for that rate already; the convolution's prepare()
        then builds its engine from it. */
    void loadInto (Convolution& convolution, double sampleRate);

    /** The response as the convolution gets it at sampleRate, at any rate but
        the reference rate. */
    juce::AudioBuffer<float> makeResponseFor (double sampleRate) const;

private:
    void decode();
    static juce::AudioBuffer<float> resampleAsJuceDoes (const juce::AudioBuffer<float>& buffer,
                                                        double fileRate, double rate);
    static void trim (juce::AudioBuffer<float>& buffer);
    static void normalise (juce::AudioBuffer<float>& buffer);
    static juce::AudioBuffer<float> bandLimit (const juce::AudioBuffer<float>& buffer, double ratio);
    static juce::AudioBuffer<float> resample (const juce::AudioBuffer<float>& buffer, int timeZero, double ratio);

    const void* wavData = nullptr;
    size_t wavSize = 0;
    Convolution::Trim trimming = Convolution::Trim::no;
    Convolution::Normalise normalising = Convolution::Normalise::no;
    double referenceRate = 0.0;
    juce::AudioBuffer<float> response; // as the convolution has it at the reference rate
    double loadedRate = 0.0;

    JUCE_DECLARE_NON_COPYABLE (ImpulseResponseLoader)
};
