/*
 * Derives a smoother's coefficient from its time and sample rate, and compiles the class once for
 * float and once for double.
 */
#include "ParameterSmoother.h"

template <typename Sample>
BasicParameterSmoother<Sample>::BasicParameterSmoother (Sample lnTargetToUse, Sample timeMsToUse, Sample startValue)
    : timeMs (timeMsToUse), current (startValue), lnTarget (lnTargetToUse)
{
    recompute();
}

template <typename Sample>
void BasicParameterSmoother<Sample>::setSampleRate (Sample newSampleRate)
{
    sampleRate = newSampleRate;
    recompute();
}

template <typename Sample>
void BasicParameterSmoother<Sample>::recompute()
{
    coeff = onePoleCoefficient (lnTarget, timeMs, sampleRate);
    // Zero equals its own negative, so it needs a different marker here.
    previous = current == Sample (0) ? Sample (1) : -current;
}

template class BasicParameterSmoother<float>;
template class BasicParameterSmoother<double>;
