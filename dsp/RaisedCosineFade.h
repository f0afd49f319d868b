#pragma once

#include <JuceHeader.h>

/** A smooth switch between two signals, "out" and "in", that takes a fixed
    time however the host cuts the stream into blocks: the gain of "in" runs
    from 0 to 1 along half a cosine period and back the same way, so neither
    the level nor its slope jumps at either end. A new target during a fade
    turns it round from where it is. */
class RaisedCosineFade
{
public:
    /** The fade's length for this rate; the fade settles at its target. */
    void prepare (double sampleRate, double seconds) noexcept;

    /** Starts (or turns round) a fade towards "in" or "out". */
    void setTarget (bool in) noexcept;

    /** Fades towards "in" from all out, holding "in" silent for the first
        delaySamples: a side that starts from rest brings only its own
        start-up until its latency has passed, and that is kept out. */
    void fadeInAfter (int delaySamples) noexcept;

    /** Settles at once, without a fade. */
    void jumpTo (bool in) noexcept;

    bool isTargetIn() const noexcept                { return towardsIn; }
    bool isFading() const noexcept                  { return position != (towardsIn ? length : 0); }
    bool isFullyIn() const noexcept                 { return towardsIn && ! isFading(); }
    bool isFullyOut() const noexcept                { return ! towardsIn && ! isFading(); }

    /** The gain of "in" for the next sample, moving the fade on by one. */
    float nextGain() noexcept;

    /** Crossfades sample by sample: each channel of in becomes
        out + g * (in - out), with one gain per sample for all channels. */
    void mix (juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out,
              int numChannels, int numSamples) noexcept;

    /** The fade's length in samples. */
    int getLength() const noexcept                  { return length; }

private:
    int length = 1;
    int position = 0;
    int holdSamples = 0;
    bool towardsIn = false;
};
