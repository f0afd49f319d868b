/*
 * Checks an envelope follower one step at a time from a known state, then across a change of
 * sample rate. A step alters the state that the next one starts from, so cases that must not
 * affect each other build their own follower. Results are compared exactly where the test can
 * repeat the same float arithmetic.
 */
#include "dsp/compressor/EnvelopeFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const float ln99 = static_cast<float> (compressorSmoothingLnTarget);

EnvelopeFollower followerAt (float start)
{
    EnvelopeFollower follower (ln99, 0.0f, 0.0f);
    follower.step (start);    // 0 ms: jumps to the input
    follower.setAttackMs (1.0f);
    follower.setReleaseMs (100.0f);
    return follower;
}

TEST (EnvelopeFollowerTest, ZeroTimesJumpToTheInput)
{
    EnvelopeFollower follower (ln99, 0.0f, 0.0f);
    EXPECT_EQ (follower.step (5.0f), 5.0f);
    EXPECT_EQ (follower.step (-2.0f), -2.0f);
}

TEST (EnvelopeFollowerTest, RisingInputUsesAttackAndFallingInputUsesRelease)
{
    struct Case { float input; bool rising; };

    for (const auto c : { Case { 8.0f, true }, Case { 1.0f, false } })
    {
        auto follower = followerAt (4.0f);
        // From state 4, an input of 8 must move by 4 times the attack coefficient, and an input of
        // 1 by -3 times the release coefficient.
        const auto coeff = c.rising ? follower.getAttackCoefficient() : follower.getReleaseCoefficient();

        EXPECT_EQ (follower.step (c.input), 4.0f + (c.input - 4.0f) * coeff) << c.input;
    }

    auto follower = followerAt (4.0f);
    EXPECT_GT (follower.getAttackCoefficient(), 10.0f * follower.getReleaseCoefficient());
}

TEST (EnvelopeFollowerTest, OwnStateOrNaNLeavesTheStateAlone)
{
    // NaN compares false with everything, so it is neither rising nor falling; once added into the
    // state it would stay there for good.
    for (const auto input : { 4.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        auto follower = followerAt (4.0f);
        EXPECT_EQ (follower.step (input), 4.0f);
        EXPECT_EQ (follower.getState(), 4.0f);
    }
}

TEST (EnvelopeFollowerTest, PrepareChangesOnlyTheCoefficients)
{
    auto follower = followerAt (4.0f);
    const auto attack = follower.getAttackCoefficient();
    const auto release = follower.getReleaseCoefficient();

    follower.prepare (88200.0f);

    EXPECT_EQ (follower.getState(), 4.0f);
    EXPECT_EQ (follower.getAttackMs(), 1.0f);
    EXPECT_EQ (follower.getReleaseMs(), 100.0f);
    EXPECT_EQ (follower.getAttackCoefficient(), onePoleCoefficient (ln99, 1.0f, 88200.0f));
    EXPECT_EQ (follower.getReleaseCoefficient(), onePoleCoefficient (ln99, 100.0f, 88200.0f));
    EXPECT_LT (follower.getAttackCoefficient(), attack);
    // 1 - exp (-x) is close to x only for small x, so doubling the rate about halves the slow
    // release coefficient, while the much larger attack coefficient is only required to shrink.
    EXPECT_NEAR (follower.getReleaseCoefficient(), release / 2.0f, release * 0.01f);
}
} // namespace
