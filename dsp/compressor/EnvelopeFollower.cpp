/*
 * Keeps the follower's two coefficients in step with its times and sample rate.
 */
#include "EnvelopeFollower.h"

template <typename Sample>
BasicEnvelopeFollower<Sample>::BasicEnvelopeFollower (Sample lnTargetToUse, Sample attackMsToUse, Sample releaseMsToUse)
    : lnTarget (lnTargetToUse)
{
    setAttackMs (attackMsToUse);
    setReleaseMs (releaseMsToUse);
}

template <typename Sample>
void BasicEnvelopeFollower<Sample>::prepare (Sample newSampleRate)
{
    // Stored first, because both setters compute their coefficient from it.
    sampleRate = newSampleRate;
    setAttackMs (attackMs);
    setReleaseMs (releaseMs);
}

template class BasicEnvelopeFollower<float>;
template class BasicEnvelopeFollower<double>;
