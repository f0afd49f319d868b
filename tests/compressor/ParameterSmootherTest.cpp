/*
 * Checks the one-pole coefficient rule, then the smoothers built on it. The coefficient turns a
 * time and a sample rate into the fraction of the remaining distance covered per step. Steps of
 * that kind alone would creep towards the target and stall short of it in floating point, so the
 * tests also pin down how the smoother detects the stall and lands exactly. That detection
 * compares the current value with the previous one, which is why both are inspected.
 */
#include "dsp/compressor/ParameterSmoother.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const float ln99 = static_cast<float> (compressorSmoothingLnTarget);
const float ln63 = static_cast<float> (compressorDetectorLnTarget);

struct CoefficientCase
{
    float lnTarget;
    float timeMs;
    float sampleRate;
    double approx;    // the value worked out by hand, to a few digits
    double tolerance;
};

void PrintTo (const CoefficientCase& c, std::ostream* os)
{
    *os << c.timeMs << " ms at " << c.sampleRate << " Hz, ln " << c.lnTarget;
}

class OnePoleCoefficientTest : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P (OnePoleCoefficientTest, MatchesTheRuleInSinglePrecision)
{
    const auto c = GetParam();
    const auto coeff = onePoleCoefficient (c.lnTarget, c.timeMs, c.sampleRate);

    EXPECT_NEAR (coeff, c.approx, c.tolerance);

    // The 0 Hz row goes through the other branch: its step count is 0, the negative target divided
    // by it is minus infinity, exp gives 0 and the coefficient is again exactly 1.
    if (c.timeMs == 0.0f)
    {
        EXPECT_EQ (coeff, 1.0f);
    }
    else
    {
        // Every step of the rule rounded to float, not done in double and rounded once.
        const float steps = c.timeMs * 0.001f * c.sampleRate;
        EXPECT_EQ (coeff, 1.0f - std::exp (c.lnTarget / steps));
        EXPECT_NEAR (coeff, 1.0 - std::exp (double (c.lnTarget) / (double (c.timeMs) * 0.001 * double (c.sampleRate))), 1.0e-6);
    }
}

// For example, 20 ms at 44100 Hz is 882 steps, and ln 0.01 = -4.605 over 882 gives 1 - exp
// (-0.00522) = 0.0052. A time of 0.2 ms is only 8.82 steps, giving 0.407.
INSTANTIATE_TEST_SUITE_P (WorkedExamples, OnePoleCoefficientTest, ::testing::Values (
    CoefficientCase { ln99, 20.0f,  44100.0f, 0.00520,  0.00002 },
    CoefficientCase { ln99, 20.0f,  48000.0f, 0.004786, 0.00001 },
    CoefficientCase { ln99, 0.2f,   44100.0f, 0.407,    0.001 },
    CoefficientCase { ln63, 200.0f, 44100.0f, 0.0001136, 0.000001 },
    CoefficientCase { ln99, 0.0f,   44100.0f, 1.0,      0.0 },
    CoefficientCase { ln99, 20.0f,  0.0f,     1.0,      0.0 }));

TEST (ParameterSmootherTest, RisesWithoutOvershootAndLandsExactlyOnTheTarget)
{
    ParameterSmoother smoother (ln99, 20.0f, 0.0f);

    // The start value is stored first, so an index into the list equals the number of steps taken.
    std::vector<float> values { smoother.getCurrent() };

    for (int i = 0; i < 44100; ++i)
    {
        values.push_back (smoother.step (1.0f));
        ASSERT_GE (values.back(), values[values.size() - 2]);
        ASSERT_LE (values.back(), 1.0f);
    }

    EXPECT_EQ (values.back(), 1.0f);

    const auto landing = static_cast<std::size_t> (std::find (values.begin(), values.end(), 1.0f) - values.begin());
    EXPECT_GT (landing, 882u);    // 99 % of the way takes the whole 20 ms

    // The approach stalls short of the target for one step, and the step
    // after it lands.
    ASSERT_GE (landing, 2u);
    EXPECT_LT (values[landing - 1], 1.0f);
    EXPECT_EQ (values[landing - 1], values[landing - 2]);
}

// The first step already makes previous equal to current, and the second shows that this state is
// stable too.
TEST (ParameterSmootherTest, TargetEqualToCurrentNeverChangesTheOutput)
{
    ParameterSmoother smoother (ln99, 20.0f, 0.25f);

    EXPECT_EQ (smoother.step (0.25f), 0.25f);
    EXPECT_EQ (smoother.getPrevious(), 0.25f);
    EXPECT_EQ (smoother.step (0.25f), 0.25f);
    EXPECT_EQ (smoother.getPrevious(), 0.25f);
}

TEST (ParameterSmootherTest, ZeroTimeReturnsTheTargetAtOnce)
{
    ParameterSmoother smoother (ln99, 0.0f, 0.0f);
    EXPECT_EQ (smoother.step (0.7f), 0.7f);
    EXPECT_EQ (smoother.step (-3.0f), -3.0f);
}

TEST (ParameterSmootherTest, RecomputePrimesTheLandingCheck)
{
    struct Case { float start; float previous; };

    // Previous is primed with the negated start, or with 1 for a start of 0, whose negation would
    // compare equal to it. It thus differs from the current value, and the first step can't be
    // mistaken for a stall. Changing the rate primes it again without moving the value.
    for (const auto c : { Case { 0.0f, 1.0f }, Case { 0.5f, -0.5f }, Case { -2.0f, 2.0f } })
    {
        ParameterSmoother smoother (ln99, 20.0f, c.start);
        EXPECT_EQ (smoother.getPrevious(), c.previous) << c.start;

        smoother.setSampleRate (96000.0f);
        EXPECT_EQ (smoother.getPrevious(), c.previous) << c.start;
        EXPECT_EQ (smoother.getCurrent(), c.start);
    }
}

TEST (ParameterSmootherTest, NewRateKeepsTheValueAndStretchesTheTime)
{
    auto stepsTo99Percent = [] (float rate)
    {
        ParameterSmoother smoother (ln99, 20.0f, 0.0f);
        // These ten steps run at the construction rate, before the change, so that there is a
        // value under way to keep.
        for (int i = 0; i < 10; ++i)
            smoother.step (1.0f);

        const auto before = smoother.getCurrent();
        smoother.setSampleRate (rate);
        EXPECT_EQ (smoother.getCurrent(), before);

        // The step that reaches 0.99 isn't counted, so the result is one less than the steps
        // taken.
        int steps = 10;
        while (smoother.step (1.0f) < 0.99f)
            ++steps;
        return steps;
    };

    const auto at44 = stepsTo99Percent (44100.0f);
    const auto at88 = stepsTo99Percent (88200.0f);

    EXPECT_NEAR (at44, 882, 2);
    // The first ten steps were at 44100 Hz and cover as much as twenty at 88200 Hz, so the count
    // falls about ten short of double; the tolerance of 12 allows for that.
    EXPECT_NEAR (at88, 2 * at44, 12);
}

TEST (ParameterSmootherDoubleTest, LandsExactlyOnTheTargetToo)
{
    ParameterSmootherDouble smoother (compressorSmoothingLnTarget, 20.0, 0.0);

    // A double still registers changes far too small for a float, so the approach goes on longer
    // before it stalls and lands.
    for (int i = 0; i < 10 * 44100; ++i)
        smoother.step (1.0);

    EXPECT_EQ (smoother.getCurrent(), 1.0);
}
} // namespace
