#pragma once

#include "OnePoleCoefficient.h"

/** Follows a varying input with one coefficient while the input lies above
    the output (attack) and another while it lies below (release). */
template <typename Sample>
class BasicEnvelopeFollower
{
public:
    /** Starts at 0 with coefficients for 44100 Hz. */
    BasicEnvelopeFollower (Sample lnTargetToUse, Sample attackMsToUse, Sample releaseMsToUse);

    /** Recomputes both coefficients for the rate; the output carries over. */
    void prepare (Sample newSampleRate);

    void setAttackMs (Sample ms) noexcept
    {
        attackMs = ms;
        attackCoeff = onePoleCoefficient (lnTarget, attackMs, sampleRate);
    }

    /** Cheap enough to call every sample (one exponential), which the
        programme-dependent release does. */
    void setReleaseMs (Sample ms) noexcept
    {
        releaseMs = ms;
        releaseCoeff = onePoleCoefficient (lnTarget, releaseMs, sampleRate);
    }

    /** One step towards input; an equal input or a NaN on either side leaves
        the output where it is. */
    Sample step (Sample input) noexcept
    {
        if (input > state)
            state += (input - state) * attackCoeff;
        else if (input < state)
            state += (input - state) * releaseCoeff;

        return state;
    }

    /** Back to the output of a new follower; the times stay. */
    void reset() noexcept                           { state = Sample (0); }

    Sample getState() const noexcept                { return state; }
    Sample getAttackMs() const noexcept             { return attackMs; }
    Sample getReleaseMs() const noexcept            { return releaseMs; }
    Sample getAttackCoefficient() const noexcept    { return attackCoeff; }
    Sample getReleaseCoefficient() const noexcept   { return releaseCoeff; }
    Sample getSampleRate() const noexcept           { return sampleRate; }

private:
    Sample sampleRate = Sample (44100);
    Sample attackMs;
    Sample releaseMs;
    Sample attackCoeff = Sample (1);
    Sample releaseCoeff = Sample (1);
    Sample state = Sample (0);
    Sample lnTarget;
};

extern template class BasicEnvelopeFollower<float>;
extern template class BasicEnvelopeFollower<double>;

using EnvelopeFollower = BasicEnvelopeFollower<float>;
using EnvelopeFollowerDouble = BasicEnvelopeFollower<double>;
