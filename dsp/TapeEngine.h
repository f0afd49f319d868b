#pragma once

#include <JuceHeader.h>

#include "HysteresisProcessor.h"
#include "RaisedCosineFade.h"
#include "RateMatchedBiquad.h"
#include "VoicingRateConverter.h"

#include <array>
#include <memory>

/** One voicing of the type stage: input gain, oversampling, the tape
    hysteresis per channel, down-sampling, a 25 Hz low shelf, a convolution
    with an embedded impulse response, and an output gain.

    At any host rate but the voicing rate, everything between the two gains
    runs at the voicing rate, between a conversion there and one back: the
    tape model's response depends on the rate it runs at, and the voicing is
    the one made at that rate.

    A unit is built for a (type, variant) pair; only (0, 0), (1, 0) and (2, 0)
    carry an impulse response and gains of their own. Blocks have at most two
    channels and run at the host rate.
*/
class TapeEngine
{
public:
    static constexpr int numOversamplers = 5;

    /** The rate the voicings were made at, impulse responses and filters,
        and so the rate they run at (times the oversampling) whatever the
        host's. */
    static constexpr double voicingRate = 44100.0;

    TapeEngine (int type, int variant);

    /** Selects the oversampler (0 to 4) and retunes the hysteresis when the
        index changes. A unit that is running crossfades from the old
        oversampler to the new one; a unit at rest just switches. A change
        during that fade back to the old index turns the fade round, any other
        waits for the fade to end. */
    void setOversamplingIndex (int index) noexcept;

    /** The hysteresis solver mode of both channels. */
    void setSolverMode (int mode) noexcept;

    /** Convolution latency + the current oversampler's latency (truncated)
        + 5 samples; away from the voicing rate, that figure and the
        conversions' delay together, in host samples and rounded. */
    int getLatencySamples() const noexcept;

    /** The same figure for another oversampling index (0 to 4). */
    int getLatencySamplesAt (int index) const noexcept;

    void prepare (double sampleRate, int maximumBlockSize);

    void process (juce::AudioBuffer<float>& buffer) noexcept;

    /** Back to rest: clears every stage's state and any oversampling fade. */
    void reset() noexcept;

    /** The time an oversampling change takes to fade across. */
    static constexpr double oversamplingFadeSeconds = 0.02;

    HysteresisProcessor& getHysteresisProcessor (int channel) noexcept       { return hysteresis[(size_t) channel]; }
    const HysteresisProcessor& getHysteresisProcessor (int channel) const noexcept { return hysteresis[(size_t) channel]; }

    /** The owner's part of one hysteresis sample: the alpha-transform field
        derivative, the stored solver, the limit and the state update. */
    static double processHysteresisSample (HysteresisProcessor& processor, double H) noexcept;

private:
    // How far beyond the upper limit a hysteresis result counts as a runaway.
    static constexpr double runawayFactor = 5.0;

    void setHysteresisSampleRate (double oversampledRate) noexcept;
    void switchOversampler (int index) noexcept;
    void startOversamplingFade (int index) noexcept;
    void settleOversamplingFade() noexcept;
    void runTape (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;
    void runOversampled (juce::AudioBuffer<float>& buffer, float* spare, int numChannels, int numSamples,
                         juce::dsp::Oversampling<float>& oversampler) noexcept;
    void runOutgoingOversampler (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept;
    void processHysteresis (juce::dsp::AudioBlock<float>& block, size_t numChannels) noexcept;
    bool hysteresisIsSound (const juce::dsp::AudioBlock<float>& block, size_t numChannels) const noexcept;
    void restartHysteresis (juce::dsp::AudioBlock<float>& block, juce::dsp::Oversampling<float>& oversampler) noexcept;

    std::array<HysteresisProcessor, 2> hysteresis;
    std::array<std::unique_ptr<juce::dsp::Oversampling<float>>, numOversamplers> oversamplers;

    // The rate the oversampling, the shelf and the convolution run at: the
    // host's, or the voicing rate when the converter carries the signal there.
    float sampleRate = 44100.0f;
    VoicingRateConverter rateConverter;
    juce::AudioBuffer<float> voicingBuffer;

    int oversamplingFactor = 1;
    int oversamplingIndex = 0;
    int appliedIndex = 0;
    RateMatchedBiquad lowShelf;
    juce::dsp::Convolution::NonUniform headSize { 128 };
    juce::dsp::Convolution convolution { headSize };
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float shelfFrequency = 25.0f;
    float shelfGain = 0.063095726f;
    juce::AudioBuffer<float> spareChannel;

    // While the oversampling fades across, the outgoing oversampler runs on a
    // copy of the block with its own copy of the hysteresis state.
    bool running = false;
    RaisedCosineFade oversamplingFade;
    int outgoingIndex = 0;
    std::array<HysteresisProcessor, 2> outgoingHysteresis;
    juce::AudioBuffer<float> outgoingBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapeEngine)
};
