#pragma once

#include <JuceHeader.h>

#include <array>

/** What a glitching plug-in upstream may send for a few samples: the bad
    inputs that the chain must shrug off, written into a programme. Shared by
    the in-process tests, the automation stress and the tests that feed the
    bundle a WAV file. */
class BadSamples
{
public:
    enum class Kind
    {
        oneNaN,
        onePlusInfinity,
        oneMinusInfinity,
        tenHuge,          // ten samples of 1e30
        largestFloats,    // ten samples of +FLT_MAX and -FLT_MAX in turn
        nanInOneChannel,  // ten NaNs in channel 0 only
        denormals,        // a stretch of denormal values instead of the signal
        mixedBurst        // every kind above at random, for a while
    };

    static constexpr std::array<Kind, 8> allKinds { Kind::oneNaN, Kind::onePlusInfinity, Kind::oneMinusInfinity,
                                                    Kind::tenHuge, Kind::largestFloats, Kind::nanInOneChannel,
                                                    Kind::denormals, Kind::mixedBurst };

    /** A name fit for a test case: "OneNaN", "TenHuge"... */
    static juce::String name (Kind kind);

    /** How many samples from the start the kind overwrites. */
    static int length (Kind kind);

    /** Overwrites the samples from start on (every channel, or channel 0 only
        where the kind says so); samples past the buffer's end are left out. */
    static void write (Kind kind, juce::AudioBuffer<float>& buffer, int start);

    /** One bad value drawn at random from all kinds: NaN, either infinity,
        either largest float, a huge or a denormal value. */
    static float random (juce::Random& random);

    /** How many samples of the buffer, in every channel, are NaN or infinite. */
    static int countNonFinite (const juce::AudioBuffer<float>& buffer);
};
