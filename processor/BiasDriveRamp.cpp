/*
 * Sets up, restarts and ends the linear ramps that next() then walks sample by sample.
 */
#include "BiasDriveRamp.h"

#include <algorithm>

void BiasDriveRamp::prepare (double sampleRate) noexcept
{
    rampLength = std::max (1, static_cast<int> (sampleRate * rampSeconds));
    land();
}

void BiasDriveRamp::setKnob (float biasKnob) noexcept
{
    const auto stage = BiasStage::forKnob (biasKnob);

    // Without this return, an unchanged knob would restart the ramp at each call and it would
    // never land on time.
    if (stage.getDrive() == target.getDrive())
        return;

    target = stage;
    // From knob 0 to 0.6 at 48 kHz, drive climbs from 1, not 0.9, to 1.5 in 960 steps.
    driveStep = (std::max (1.0f, target.getDrive()) - drive) / static_cast<float> (rampLength);
    weightStep = (targetWeight() - weight) / static_cast<float> (rampLength);
    remaining = rampLength;
}

void BiasDriveRamp::jumpToKnob (float biasKnob) noexcept
{
    target = BiasStage::forKnob (biasKnob);
    land();
}

void BiasDriveRamp::land() noexcept
{
    remaining = 0;
    drive = std::max (1.0f, target.getDrive());
    weight = targetWeight();
}
