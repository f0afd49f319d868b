#pragma once

#include <JuceHeader.h>

/** Keeps what a glitching plug-in upstream sends from reaching the chain: a
    sample that is not finite counts as silence, and a finite one beyond any
    real audio is held at a bound. Real audio passes bit for bit, and a block
    without such samples is only read. */
class BadSampleGuard
{
public:
    /** +60 dBFS: far above any real programme, low enough that the squares
        and filter states downstream stay far from overflow even after the
        largest input gain. */
    static constexpr float magnitudeLimit = 1000.0f;

    /** Mends the first numChannels channels of the buffer in place. */
    static void apply (juce::AudioBuffer<float>& buffer, int numChannels) noexcept;

private:
    static bool isClean (const float* samples, int numSamples) noexcept;
    static void mend (float* samples, int numSamples) noexcept;
};
