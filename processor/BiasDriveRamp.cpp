#include "BiasDriveRamp.h"

#include <algorithm>

void BiasDriveRamp::prepare (double sampleRate) noexcept
{
    rampLength = std::max (1, static_cast<int> (sampleRate * rampSeconds));
    remaining = 0;
    drive = target.getDrive();
}

void BiasDriveRamp::setKnob (float biasKnob) noexcept
{
    const auto stage = BiasStage::forKnob (biasKnob);

    if (stage.getDrive() == target.getDrive())
        return;

    target = stage;
    step = (target.getDrive() - drive) / static_cast<float> (rampLength);
    remaining = rampLength;
}

void BiasDriveRamp::jumpToKnob (float biasKnob) noexcept
{
    target = BiasStage::forKnob (biasKnob);
    drive = target.getDrive();
    remaining = 0;
}
