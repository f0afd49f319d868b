#include "VoicingRateConverter.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int numConverterChannels = 2;

// Each converter looks about 47 samples of the lower of its two rates ahead
// before it hands out a sample, so the way back needs the two look-aheads
// in hand at the voicing rate, scaled up where the host rate is the lower.
// The margin covers the rounding of a block's length from one rate to the
// other.
constexpr double lookAheadPerConverter = 50.0;
constexpr int leadMargin = 8;

// Room for the rounding of one block's length, and for what a converter
// holds back in one call and hands out in the next.
constexpr int blockMargin = 256;

SRC_STATE* stateOf (void* converter) noexcept
{
    return static_cast<SRC_STATE*> (converter);
}

/** Channels into stereo frames; a mono block gets a silent second channel. */
void interleave (const float* const* channels, int numChannels, int numSamples, float* frames) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        frames[2 * i] = channels[0][i];
        frames[2 * i + 1] = numChannels > 1 ? channels[1][i] : 0.0f;
    }
}

/** Stereo frames into as many channels as there are, up to two. */
void deinterleave (const float* frames, int numSamples, float* const* channels, int numChannels) noexcept
{
    for (int channel = 0; channel < juce::jmin (numChannels, numConverterChannels); ++channel)
        for (int i = 0; i < numSamples; ++i)
            channels[channel][i] = frames[2 * i + channel];
}
} // namespace

void VoicingRateConverter::ConverterDeleter::operator() (void* state) const noexcept
{
    src_delete (stateOf (state));
}

VoicingRateConverter::VoicingRateConverter() = default;
VoicingRateConverter::~VoicingRateConverter() = default;

VoicingRateConverter::Converter VoicingRateConverter::makeConverter()
{
    auto error = 0;
    Converter converter { src_new (SRC_SINC_MEDIUM_QUALITY, numConverterChannels, &error) };

    // Only a lack of memory fails here; without a converter the unit cannot
    // run at this rate at all.
    if (converter == nullptr)
        throw std::bad_alloc();

    return converter;
}

void VoicingRateConverter::prepare (double newHostRate, double newVoicingRate, int newMaximumHostBlock)
{
    hostRate = newHostRate;
    voicingRate = newVoicingRate;
    maximumHostBlock = juce::jmax (0, newMaximumHostBlock);
    active = hostRate != voicingRate;

    if (! active)
    {
        toVoicing.reset();
        fromVoicing.reset();
        maximumVoicingBlock = maximumHostBlock;
        leadFrames = 0;
        delayInHostSamples = 0.0;
        return;
    }

    if (toVoicing == nullptr)
        toVoicing = makeConverter();

    if (fromVoicing == nullptr)
        fromVoicing = makeConverter();

    const auto voicingPerHost = voicingRate / hostRate;
    maximumVoicingBlock = static_cast<int> (std::ceil (maximumHostBlock * voicingPerHost)) + blockMargin;
    leadFrames = static_cast<int> (std::ceil (2.0 * lookAheadPerConverter * juce::jmax (1.0, voicingPerHost))) + leadMargin;

    // The sinc converters are centred on their samples: the lead of silence
    // is the whole delay.
    delayInHostSamples = leadFrames / voicingPerHost;

    hostFrames.assign (static_cast<size_t> (numConverterChannels * juce::jmax (maximumHostBlock, 1)), 0.0f);
    voicingFrames.assign (static_cast<size_t> (numConverterChannels * maximumVoicingBlock), 0.0f);
    pending.assign (static_cast<size_t> (numConverterChannels * (leadFrames + 2 * maximumVoicingBlock)), 0.0f);

    reset();
}

void VoicingRateConverter::reset() noexcept
{
    if (! active)
        return;

    src_reset (stateOf (toVoicing.get()));
    src_reset (stateOf (fromVoicing.get()));
    std::fill (pending.begin(), pending.end(), 0.0f);
    pendingFrames = leadFrames;
}

int VoicingRateConverter::toVoicingRate (const float* const* host, int numChannels, int numSamples,
                                         float* const* voicing) noexcept
{
    numSamples = juce::jlimit (0, maximumHostBlock, numSamples);

    interleave (host, numChannels, numSamples, hostFrames.data());

    SRC_DATA data {};
    data.data_in = hostFrames.data();
    data.input_frames = numSamples;
    data.data_out = voicingFrames.data();
    data.output_frames = maximumVoicingBlock;
    data.src_ratio = voicingRate / hostRate;
    src_process (stateOf (toVoicing.get()), &data);

    const auto produced = static_cast<int> (data.output_frames_gen);

    deinterleave (voicingFrames.data(), produced, voicing, numChannels);

    return produced;
}

void VoicingRateConverter::fromVoicingRate (const float* const* voicing, int numChannels, int numVoicingSamples,
                                            float* const* host, int numSamples) noexcept
{
    numSamples = juce::jlimit (0, maximumHostBlock, numSamples);

    // What does not fit is dropped, which only a broken stream could cause.
    const auto capacity = static_cast<int> (pending.size()) / numConverterChannels;
    const auto incoming = juce::jlimit (0, capacity - pendingFrames, numVoicingSamples);

    interleave (voicing, numChannels, incoming, pending.data() + 2 * pendingFrames);
    pendingFrames += incoming;

    SRC_DATA data {};
    data.data_in = pending.data();
    data.input_frames = pendingFrames;
    data.data_out = hostFrames.data();
    data.output_frames = numSamples;
    data.src_ratio = hostRate / voicingRate;
    src_process (stateOf (fromVoicing.get()), &data);

    discardPending (static_cast<int> (data.input_frames_used));

    // The lead keeps the way back ahead of every block; should it ever fall
    // short, the rest of the block is silence rather than old samples.
    const auto produced = static_cast<int> (data.output_frames_gen);
    std::fill (hostFrames.begin() + 2 * produced, hostFrames.begin() + 2 * numSamples, 0.0f);

    deinterleave (hostFrames.data(), numSamples, host, numChannels);
}

void VoicingRateConverter::discardPending (int numFrames) noexcept
{
    numFrames = juce::jlimit (0, pendingFrames, numFrames);
    std::copy (pending.begin() + 2 * numFrames, pending.begin() + 2 * pendingFrames, pending.begin());
    pendingFrames -= numFrames;
}
