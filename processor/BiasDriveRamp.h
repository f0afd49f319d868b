#pragma once

#include "BiasStage.h"

/** Moves the bias stage's drive, and with it its level factor, sample by
    sample from one knob setting to the next, so that turning the knob never
    makes the saturation jump. The stage is off up to a drive of 1 and does
    not meet the dry signal there, so a ramp that switches it on or off also
    fades it in or out, with the drive held at 1 on the off side. At rest it
    hands out the stage of the knob's setting exactly. */
class BiasDriveRamp
{
public:
    /** The stage for one sample: the saturation mixed in by a weight. */
    struct Step
    {
        BiasStage stage;
        float weight;

        bool isActive() const noexcept   { return weight > 0.0f; }

        float process (float x) const noexcept
        {
            if (weight == 1.0f)
                return stage.process (x);

            return x + (stage.process (x) - x) * weight;
        }
    };

    /** The rate of the samples that next() is called for. */
    void prepare (double sampleRate) noexcept;

    /** The knob for this block; a new setting starts a ramp from where the
        drive is. */
    void setKnob (float biasKnob) noexcept;

    /** Lands on the knob's setting at once. */
    void jumpToKnob (float biasKnob) noexcept;

    /** Whether the stage has to run at all: it is on, or on its way. */
    bool isNeeded() const noexcept      { return remaining > 0 || target.isActive(); }

    /** The stage for the next sample. A step that is not active lets the
        sample pass. */
    Step next() noexcept
    {
        if (remaining == 0)
            return { target, targetWeight() };

        if (--remaining == 0)
        {
            land();
            return { target, weight };
        }

        drive += driveStep;
        weight += weightStep;
        return { BiasStage::forDrive (drive), weight };
    }

    static constexpr double rampSeconds = 0.02;

private:
    float targetWeight() const noexcept { return target.isActive() ? 1.0f : 0.0f; }
    void land() noexcept;

    BiasStage target = BiasStage::forKnob (0.0f);
    float drive = 1.0f, weight = 0.0f;
    float driveStep = 0.0f, weightStep = 0.0f;
    int rampLength = 1;
    int remaining = 0;
};
