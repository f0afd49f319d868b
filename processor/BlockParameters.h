#pragma once

#include <JuceHeader.h>

/** The eighteen parameter values that one processed block works with: each
    raw value is read once at the start of the block and used for the whole
    block, whatever the host or the editor does meanwhile. */
class BlockParameters
{
public:
    /** Looks every parameter up by its ID and reads its raw value once. */
    static BlockParameters read (juce::AudioProcessorValueTreeState& state) noexcept;

    /** The oversampling stage count that "os" asks for: 0 ("off") to 3 ("8x"). */
    int oversamplingIndex() const noexcept;

    /** The type unit that the type switches select (0, 1 or 2 for A, B and C,
        in that order of priority), or -1 when none is on and the bank keeps
        the unit it has. */
    int selectedType() const noexcept;

    /** The compressor time-constant mode for the release knob's position, or
        -1 for a position outside the six, which leaves the mode as it was. */
    int timeConstantIndex() const noexcept;

    /** The mix as the linear gains of the two oversampled paths. */
    float wetGain() const noexcept;
    float dryGain() const noexcept;

    /** The side-chain filters are switched out at the ends of their ranges. */
    bool lowPassActive() const noexcept;
    bool highPassActive() const noexcept;

    float os = 0.0f;
    bool typeA = false, typeB = false, typeC = false, typeO = false;
    bool power = false, stereoLink = false, sidechain = false;
    float bias = 0.0f, lowPassHz = 0.0f, highPassHz = 0.0f;
    float inputGainDb = 0.0f, outputGainDb = 0.0f;
    float comp = 0.0f, sideGain = 0.0f, knee = 0.0f, release = 0.0f, mix = 0.0f;
};
