#include "BiasStage.h"

BiasStage BiasStage::forKnob (float biasKnob) noexcept
{
    // The sums are formed in double precision and then rounded, so that a
    // knob at 0.1 gives a drive of exactly 1 and leaves the stage off.
    const auto drive = static_cast<float> (static_cast<double> (biasKnob) + 0.9);
    const auto exponent = static_cast<float> (1.0 / (static_cast<double> (drive) * 2.2));

    return { drive, std::exp (exponent) };
}

BiasStage BiasStage::forDrive (float drive) noexcept
{
    return { drive, std::exp (1.0f / (drive * 2.2f)) };
}
