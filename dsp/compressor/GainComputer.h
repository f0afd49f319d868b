#pragma once

#include "EnvelopeFollower.h"
#include "ParameterSmoother.h"

#include <algorithm>
#include <cmath>

/** The compressor's gain stage: level in dB, a soft-knee static curve at a
    fixed 6:1 ratio, a gain-reduction envelope, and the resulting gain applied
    to both samples of a pair.

    The fields are the targets and state that the owning compressor writes and
    reads directly; setting a target never moves a smoother, only processing a
    sample does. */
template <typename Sample>
class BasicGainComputer
{
public:
    BasicGainComputer();

    /** New coefficients for the rate; smoothed values and the envelope carry over. */
    virtual void prepare (float sampleRate);

    /** The knee always takes its bounds from the threshold target, never from
        the smoothed threshold. */
    void updateKneeBounds() noexcept
    {
        kneeLowDb = thresholdDb - kneeWidthDb * Sample (0.5);
        kneeHighDb = thresholdDb + kneeWidthDb * Sample (0.5);
    }

    /** The reduction in dB (0 or more) that the static curve gives for a level,
        against the smoothed threshold and ratio of this sample. */
    Sample staticReductionDb (Sample levelDb, Sample smoothedThresholdDb, Sample smoothedRatio) const noexcept
    {
        const auto slope = Sample (1) - Sample (1) / smoothedRatio;
        Sample change;

        if (kneeWidthDb > Sample (0) && kneeLowDb < levelDb && levelDb < kneeHighDb)
            change = (levelDb - kneeLowDb) / kneeWidthDb * Sample (0.5) * slope * (kneeLowDb - levelDb);
        else
            change = (smoothedThresholdDb - levelDb) * slope;

        return -std::min (Sample (0), change);
    }

    /** The envelope, the last gain and the threshold and ratio smoothers back
        to rest, the smoothers at their targets. */
    void reset() noexcept
    {
        gainDb = Sample (0);
        envelope.reset();
        ratioSmoother.jumpTo (ratio);
        thresholdSmoother.jumpTo (thresholdDb);
    }

    /** One sample pair, in place; both samples get the same gain. */
    void process (Sample* left, Sample* right, Sample key) noexcept
    {
        const auto x = externalKey ? std::abs (key)
                                   : (std::abs (*left) + std::abs (*right)) * Sample (0.5);
        processAtLevelDb (left, right, levelDbOf (x));
    }

    /** The detector's level in dB for a magnitude, floored. */
    Sample levelDbOf (Sample x) const noexcept
    {
        return x < floorLinear ? floorDb : Sample (20) * std::log10 (x);
    }

    /** One sample pair, in place, with the detector level already taken. */
    void processAtLevelDb (Sample* left, Sample* right, Sample levelDb) noexcept
    {

        const auto smoothedThreshold = thresholdSmoother.step (thresholdDb);
        const auto smoothedRatio = ratioSmoother.step (ratio);

        const auto reduction = staticReductionDb (levelDb, smoothedThreshold, smoothedRatio);
        gainDb = -envelope.step (reduction);

        const auto gain = std::pow (Sample (10), gainDb / Sample (20));
        *left = *left * gain;
        *right = *right * gain;
    }

    Sample ratio = Sample (6);
    Sample thresholdDb = Sample (0);
    Sample gainDb = Sample (0);
    Sample kneeWidthDb = Sample (24);
    Sample kneeLowDb = Sample (0);
    Sample kneeHighDb = Sample (0);
    bool externalKey = false;
    Sample floorDb = Sample (-96);
    Sample floorLinear;
    BasicEnvelopeFollower<Sample> envelope;
    BasicParameterSmoother<Sample> ratioSmoother;
    BasicParameterSmoother<Sample> thresholdSmoother;
};

extern template class BasicGainComputer<float>;
extern template class BasicGainComputer<double>;

using GainComputer = BasicGainComputer<float>;
using GainComputerDouble = BasicGainComputer<double>;
