#pragma once

#include <JuceHeader.h>

#include <memory>
#include <vector>

/** Carries up to two channels from the host rate to the rate the voicings
    were made at and back again, band-limited both ways, with a fixed delay.

    The tape model's sound depends on the rate it runs at: its discrete field
    derivative and the path its irreversible part follows are those of its own
    sampling grid. Run between the two conversions, it hears at every session
    rate what it hears at the voicing rate.

    The conversions are libsamplerate's medium-quality sinc converters, flat
    to within a few hundredths of a dB up to 19 kHz at 44.1 kHz. The way back
    starts with a fixed run of silence, so that it always has enough to hand
    out a whole host block, however the host cuts the stream.

    Inactive when the two rates are equal: nothing is converted, nothing is
    delayed.
*/
class VoicingRateConverter
{
public:
    VoicingRateConverter();
    ~VoicingRateConverter();

    /** Allocates the converters and buffers for these rates and the host's
        largest block, and starts from rest. Off the audio thread. */
    void prepare (double hostRate, double voicingRate, int maximumHostBlock);

    bool isActive() const noexcept                      { return active; }

    /** The most voicing-rate samples one host block can become. */
    int getMaximumVoicingBlock() const noexcept         { return maximumVoicingBlock; }

    /** Converts a host block into voicing-rate samples; returns how many
        (it may be 0 for a very short block). A mono block is carried
        beside a silent second channel. */
    int toVoicingRate (const float* const* host, int numChannels, int numSamples,
                       float* const* voicing) noexcept;

    /** Converts voicing-rate samples back, writing exactly numSamples host
        samples. */
    void fromVoicingRate (const float* const* voicing, int numChannels, int numVoicingSamples,
                          float* const* host, int numSamples) noexcept;

    /** The round trip's delay, in host samples; not a whole number in
        general. */
    double getDelayInHostSamples() const noexcept       { return delayInHostSamples; }

    /** How many host samples one voicing-rate sample spans. */
    double getHostSamplesPerVoicingSample() const noexcept { return hostRate / voicingRate; }

    /** Back to rest: clears both converters and restores the lead of
        silence. */
    void reset() noexcept;

private:
    struct ConverterDeleter
    {
        void operator() (void* state) const noexcept;
    };

    using Converter = std::unique_ptr<void, ConverterDeleter>;

    static Converter makeConverter();
    void discardPending (int numFrames) noexcept;

    bool active = false;
    double hostRate = 44100.0;
    double voicingRate = 44100.0;
    int maximumHostBlock = 0;
    int maximumVoicingBlock = 0;
    int leadFrames = 0;
    double delayInHostSamples = 0.0;

    Converter toVoicing, fromVoicing;

    // Interleaved stereo: the host block, the voicing block, and what the way
    // back has not taken yet (pendingFrames frames from the start).
    std::vector<float> hostFrames, voicingFrames, pending;
    int pendingFrames = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoicingRateConverter)
};
