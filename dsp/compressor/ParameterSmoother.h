#pragma once

#include "OnePoleCoefficient.h"

/** Glides a control value (a linear gain, the ratio, the threshold) towards a
    target, one step per processed sample.

    In finite precision a one-pole approach stalls just short of its target.
    The smoother notices when a step no longer moves (or just flips between two
    values) and then lands exactly on the target, so a gain glided to 1.0 ends
    at exactly 1.0 and stays there. */
template <typename Sample>
class BasicParameterSmoother
{
public:
    /** Starts at startValue with coefficients for 44100 Hz. */
    BasicParameterSmoother (Sample lnTargetToUse, Sample timeMsToUse, Sample startValue);

    /** Changes only the coefficient: the smoothed value carries over. */
    virtual void setSampleRate (Sample newSampleRate);

    /** Recomputes the coefficient and primes the landing check so that the
        next step cannot land by accident. */
    void recompute();

    /** Lands on value at once, primed like recompute(). */
    void jumpTo (Sample value) noexcept
    {
        current = value;
        previous = current == Sample (0) ? Sample (1) : -current;
    }

    /** One smoothing step towards target; returns the new smoothed value. */
    Sample step (Sample target) noexcept
    {
        const auto next = current + (target - current) * coeff;

        if (next == previous)
        {
            current = target;
            previous = target;
        }
        else
        {
            previous = current;
            current = next;
        }

        return current;
    }

    Sample getCurrent() const noexcept          { return current; }
    Sample getPrevious() const noexcept         { return previous; }
    Sample getCoefficient() const noexcept      { return coeff; }
    Sample getTimeMs() const noexcept           { return timeMs; }
    Sample getSampleRate() const noexcept       { return sampleRate; }

private:
    Sample sampleRate = Sample (44100);
    Sample timeMs;
    Sample coeff = Sample (1);
    Sample current;
    Sample previous = Sample (0);
    Sample lnTarget;
};

extern template class BasicParameterSmoother<float>;
extern template class BasicParameterSmoother<double>;

using ParameterSmoother = BasicParameterSmoother<float>;
using ParameterSmootherDouble = BasicParameterSmoother<double>;
