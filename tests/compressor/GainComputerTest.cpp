/*
 * Checks the gain computer from level to gain: the static curve, the floor under the measured
 * level, the external key and the values after construction. Fields are written directly and the
 * knee bounds then refreshed. Samples are run until the ratio and threshold smoothers have
 * settled, after which the gain can be compared with hand-worked decibels. Reduction is a positive
 * number, while the stored gain is its negative.
 */
#include "dsp/compressor/GainComputer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
float dbToLinear (float db) { return std::pow (10.0f, db / 20.0f); }

/** A gain computer with threshold -20 dB and a 6 dB knee whose envelope
    follows at once, so its gain shows the static curve directly. */
GainComputer settledAtMinus20 (float levelDb, int samples = 4410)
{
    GainComputer computer;
    computer.thresholdDb = -20.0f;
    computer.kneeWidthDb = 6.0f;
    // The bounds are derived from threshold and width and don't follow a plain field write, so
    // this call has to come after both.
    computer.updateKneeBounds();

    const auto x = dbToLinear (levelDb);
    for (int i = 0; i < samples; ++i)
    {
        // process works in place, so each pass needs fresh samples; otherwise the gain would be
        // applied again to its own output. The opposite signs show that the level doesn't come
        // from a plain sum, which would cancel.
        auto left = x, right = -x;
        computer.process (&left, &right, 0.0f);
    }
    return computer;
}

struct CurvePoint { float levelDb; float reductionDb; };

void PrintTo (const CurvePoint& p, std::ostream* os) { *os << p.levelDb << " dB"; }

class StaticCurveTest : public ::testing::TestWithParam<CurvePoint> {};

TEST_P (StaticCurveTest, SixToOneWithSoftKnee)
{
    const auto p = GetParam();

    auto computer = settledAtMinus20 (p.levelDb);
    // Exact equality holds because the smoothers land on their targets instead of only coming
    // near; the curve values below rely on that.
    EXPECT_EQ (computer.ratioSmoother.getCurrent(), 6.0f);
    EXPECT_EQ (computer.thresholdSmoother.getCurrent(), -20.0f);
    EXPECT_NEAR (computer.staticReductionDb (p.levelDb, -20.0f, 6.0f), p.reductionDb, 1.0e-3);
    EXPECT_NEAR (-computer.gainDb, p.reductionDb, 2.0e-3);

    // The pair leaves with the gain of the last sample applied to both samples.
    auto left = dbToLinear (p.levelDb), right = -left;
    computer.process (&left, &right, 0.0f);
    EXPECT_FLOAT_EQ (left, dbToLinear (p.levelDb) * dbToLinear (computer.gainDb));
    EXPECT_EQ (right, -left);
}

// Above the knee the reduction is the excess times 1 - 1/6: -10 dB is 10 dB over, giving 8.333.
// Inside the knee, from -23 to -17, it is (level + 23)^2 / 12 * 5/6: -20 gives 9 / 12 * 5/6 =
// 0.625, and -17 gives 2.5, where the straight part takes over.
INSTANTIATE_TEST_SUITE_P (ThresholdMinus20Knee6, StaticCurveTest, ::testing::Values (
    CurvePoint { -30.0f, 0.0f },
    CurvePoint { -23.0f, 0.0f },
    CurvePoint { -20.0f, 0.625f },
    CurvePoint { -17.0f, 2.5f },
    CurvePoint { -10.0f, 8.333f },
    CurvePoint {   0.0f, 16.667f }));

TEST (GainComputerTest, CurveIsContinuousAtBothKneeBoundsOnceSettled)
{
    GainComputer computer;
    computer.thresholdDb = -20.0f;
    computer.kneeWidthDb = 6.0f;
    computer.updateKneeBounds();

    // The two probes lie 0.002 dB apart, which on the 5/6 slope is under 0.002 dB of reduction, so
    // the tolerance would still expose a jump. The pieces meet only because the threshold passed
    // in equals the one behind the bounds.
    for (const auto bound : { computer.kneeLowDb, computer.kneeHighDb })
        EXPECT_NEAR (computer.staticReductionDb (bound - 1.0e-3f, -20.0f, 6.0f),
                     computer.staticReductionDb (bound + 1.0e-3f, -20.0f, 6.0f), 5.0e-3) << bound;
}

TEST (GainComputerTest, StraightPartFollowsTheSmoothedThresholdWhileTheKneeMovesAtOnce)
{
    auto computer = settledAtMinus20 (-10.0f);
    computer.thresholdDb = -40.0f;
    computer.updateKneeBounds();

    EXPECT_EQ (computer.kneeLowDb, -43.0f);
    EXPECT_EQ (computer.kneeHighDb, -37.0f);

    auto left = dbToLinear (-10.0f), right = left;
    computer.process (&left, &right, 0.0f);

    // One sample moves the smoothed threshold by less than 1 dB of its 20 dB way. The level of -10
    // dB is already above the new upper bound of -37, so the straight part applies, measured from
    // the smoothed threshold and not from -40.
    const auto smoothed = computer.thresholdSmoother.getCurrent();
    EXPECT_GT (smoothed, -21.0f);
    EXPECT_NEAR (-computer.gainDb, (-10.0f - smoothed) * (5.0f / 6.0f), 1.0e-3);
}

TEST (GainComputerTest, AtAKneeBoundTheStraightPartAppliesAndCanStepWhileTheThresholdGlides)
{
    GainComputer computer;
    computer.thresholdDb = -40.0f;
    computer.kneeWidthDb = 6.0f;
    computer.updateKneeBounds();

    struct Case { float levelDb; float smoothedThresholdDb; };

    // The bounds stay at -43 and -37 while the passed threshold differs. At -43 with -50 the
    // straight part gives 7 * 5/6 = 5.83 dB, though the knee starts from 0 there; at -37 with -30
    // it is clamped to 0, though the knee ends at 2.5.
    for (const auto c : { Case { -43.0f, -50.0f }, Case { -37.0f, -30.0f }, Case { -37.0f, -40.0f } })
    {
        const auto straight = std::max (0.0f, (c.levelDb - c.smoothedThresholdDb) * (5.0f / 6.0f));
        EXPECT_NEAR (computer.staticReductionDb (c.levelDb, c.smoothedThresholdDb, 6.0f), straight, 1.0e-4)
            << c.levelDb << " " << c.smoothedThresholdDb;
    }
}

TEST (GainComputerTest, InputBelowTheFloorCountsAsMinus96Db)
{
    struct Case { float input; float levelDb; };

    for (const auto c : { Case { 0.0f, -96.0f }, Case { 1.0e-6f, -96.0f }, Case { 1.0e-4f, -80.0f } })
    {
        GainComputer computer;
        // The threshold lies below the floor so that the clamp shows up as reduction: an input of
        // 1e-6 is really -120 dB but counts as -96, giving 4 * 5/6 = 3.33 dB.
        computer.thresholdDb = -100.0f;
        computer.kneeWidthDb = 0.0f;
        computer.updateKneeBounds();

        for (int i = 0; i < 4410; ++i)
        {
            auto left = c.input, right = c.input;
            computer.process (&left, &right, 0.0f);
        }

        EXPECT_NEAR (-computer.gainDb, (c.levelDb + 100.0f) * (5.0f / 6.0f), 1.0e-3) << c.input;
    }
}

TEST (GainComputerTest, ExternalKeyOfZeroMeasuresTheFloorWhateverTheChannelsCarry)
{
    GainComputer computer;
    computer.thresholdDb = -40.0f;
    computer.updateKneeBounds();
    computer.externalKey = true;

    for (int i = 0; i < 4410; ++i)
    {
        // Full-scale channels would be reduced heavily against a -40 dB threshold if they were
        // measured, so an untouched output on every sample proves that the key alone is heard.
        auto left = 1.0f, right = 1.0f;
        computer.process (&left, &right, 0.0f);
        ASSERT_EQ (left, 1.0f);
    }

    EXPECT_EQ (computer.gainDb, 0.0f);
}

TEST (GainComputerTest, ConstructionValues)
{
    GainComputer computer;
    EXPECT_EQ (computer.ratio, 6.0f);
    EXPECT_EQ (computer.kneeLowDb, -12.0f);
    EXPECT_EQ (computer.kneeHighDb, 12.0f);
    EXPECT_EQ (computer.gainDb, 0.0f);
    EXPECT_FLOAT_EQ (computer.floorLinear, 1.0f / 63095.734f);
    // The smoothed ratio starts at 1, which means no compression, and glides to 6, so a new
    // computer needs some samples before its curve is 6:1.
    EXPECT_EQ (computer.ratioSmoother.getCurrent(), 1.0f);
    EXPECT_EQ (computer.envelope.getAttackCoefficient(), 1.0f);
    EXPECT_EQ (computer.envelope.getReleaseCoefficient(), 1.0f);
}
} // namespace
