#pragma once

#include "BiasStage.h"

/** Moves the bias stage's drive, and with it its level factor, sample by
    sample from one knob setting to the next, so that turning the knob never
    makes the saturation jump. At rest it hands out the stage of the knob's
    setting exactly. */
class BiasDriveRamp
{
public:
    /** The rate of the samples that next() is called for. */
    void prepare (double sampleRate) noexcept;

    /** The knob for this block; a new setting starts a ramp from where the
        drive is. */
    void setKnob (float biasKnob) noexcept;

    /** Lands on the knob's setting at once. */
    void jumpToKnob (float biasKnob) noexcept;

    /** Whether the stage has to run at all: it is on, or on its way. */
    bool isNeeded() const noexcept      { return remaining > 0 || target.isActive(); }

    /** The stage for the next sample. A stage that is not active lets the
        sample pass. */
    BiasStage next() noexcept
    {
        if (remaining == 0)
            return target;

        if (--remaining == 0)
        {
            drive = target.getDrive();
            return target;
        }

        drive += step;
        return BiasStage::forDrive (drive);
    }

    static constexpr double rampSeconds = 0.02;

private:
    BiasStage target = BiasStage::forKnob (0.0f);
    float drive = target.getDrive();
    float step = 0.0f;
    int rampLength = 1;
    int remaining = 0;
};
