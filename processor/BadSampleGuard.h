#pragma once

#include <JuceHeader.h>

/** Keeps what a glitching plug-in upstream sends from reaching the chain: a
    sample that is not finite, or a finite one far beyond any real audio,
    counts as silence. Real audio passes bit for bit, and a block without such
    samples is only read. */
class BadSampleGuard
{
public:
    /** +60 dBFS: far above any real programme. Held at this level instead,
        a burst of such values would be a blast at the output and would drive
        the compressor into a reduction that its slowest release takes many
        seconds to let go of. */
    static constexpr float magnitudeLimit = 1000.0f;

    /** Mends the first numChannels channels of the buffer in place. */
    static void apply (juce::AudioBuffer<float>& buffer, int numChannels) noexcept;

private:
    static bool isClean (const float* samples, int numSamples) noexcept;
    static void mend (float* samples, int numSamples) noexcept;
};
