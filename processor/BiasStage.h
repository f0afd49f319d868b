#pragma once

#include <cmath>

/** The arctangent saturation after the compressor. Its drive and its level
    factor are fixed for a whole block; the stage only runs when the drive
    exceeds 1, which the bias knob reaches just above 0.1. */
class BiasStage
{
public:
    /** The stage for one block at the given bias knob value (0 to 0.9). */
    static BiasStage forKnob (float biasKnob) noexcept;

    /** The stage at a drive on the way between two knob settings. */
    static BiasStage forDrive (float drive) noexcept;

    bool isActive() const noexcept { return drive > 1.0f; }

    /** Saturates one sample. Call only while the stage is active. */
    float process (float x) const noexcept
    {
        return std::atan (x * drive) * 0.63661975f * levelFactor;
    }

    float getDrive() const noexcept { return drive; }

private:
    BiasStage (float driveToUse, float levelFactorToUse) noexcept
        : drive (driveToUse), levelFactor (levelFactorToUse) {}

    float drive;
    float levelFactor;
};
