#include "HysteresisProcessor.h"
#include "TapeEngine.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double hostRate = 48000.0;

HysteresisProcessor voicedAtHostRate()
{
    HysteresisProcessor p;
    p.setHysteresisParameters (0.1f, 0.1f, 0.0f);
    p.setSampleRate (hostRate);
    p.setHysteresisSolver (2);
    return p;
}

/** The model carried from the stored state to H along the straight line
    in many plain steps at the line's rate of change: the field resolved
    finely, as the oversampled rates resolve it. */
double finelyResolved (HysteresisProcessor p, double H)
{
    constexpr int steps = 4096;
    const auto H0 = p.prevH;
    const auto rate = (H - H0) / p.T;
    p.halfStep /= steps;
    p.prevHd = rate;

    for (int i = 1; i <= steps; ++i)
    {
        const auto t = static_cast<double> (i) / steps;
        const auto Hi = (1.0 - t) * H0 + t * H;
        p.prevM = p.solveNR (Hi, rate);
        p.prevH = Hi;
    }

    return p.prevM;
}

/** The owner's step with the single plain solve: the derivative, the
    solve, the limit and the state update. */
double plainStep (HysteresisProcessor& p, double H, double& lastUpdate)
{
    const auto Hd = (1.8 / p.T) * (H - p.prevH) - 0.8 * p.prevHd;
    HysteresisProcessor::Values<1> update;
    auto M = HysteresisProcessor::solveNR<1> ({ &p }, { H }, { Hd }, update)[0];
    lastUpdate = update[0];

    if (std::isnan (M) || M > p.upperLimit)
        M = 0.0;

    p.prevM = M;
    p.prevH = H;
    p.prevHd = Hd;
    return M;
}

struct HardStep
{
    const char* name;
    double M0, H0, Hd0, H;
};

class HysteresisSubStepTest : public ::testing::TestWithParam<HardStep> {};

// Steps that one host-rate sample can take when driven hard: the single
// solve lands far from the finely resolved path (or runs away), the owner's
// step lands on it.
TEST_P (HysteresisSubStepTest, AHardStepReachesTheFinelyResolvedPath)
{
    const auto& step = GetParam();
    auto p = voicedAtHostRate();
    p.prevM = step.M0;
    p.prevH = step.H0;
    p.prevHd = step.Hd0;

    const auto expected = finelyResolved (p, step.H);
    auto plain = p;
    auto lastUpdate = 0.0;
    const auto single = plainStep (plain, step.H, lastUpdate);

    EXPECT_FALSE (p.isShortStep (step.H) && p.isSettled (single, lastUpdate));
    EXPECT_GT (std::abs (single - expected), 0.03);

    EXPECT_NEAR (TapeEngine::processHysteresisSample (p, step.H), expected, 0.005);
    EXPECT_EQ (p.prevH, step.H);
    EXPECT_EQ (p.prevHd, plain.prevHd);
}

INSTANTIATE_TEST_SUITE_P (Steps, HysteresisSubStepTest,
                          ::testing::Values (HardStep { "RiseFromRest", 0.0, 0.0, 0.0, 8.0 },
                                             HardStep { "TurnAndFallAcrossTheCurve", 1.3, 5.4, 4.0e5, -6.9 },
                                             HardStep { "TurnAndRiseAcrossTheCurve", -1.0, -3.0, -1.0e6, 4.0 },
                                             HardStep { "ShortStepAgainstARingingDerivative", 0.5, 2.0, -2.0e6, 2.5 },
                                             HardStep { "ShortStepThatRunsAway", 1.5, 8.0, -3.0e6, 7.5 }),
                          [] (const auto& info) { return std::string (info.param.name); });

// A programme that a normal level gives, and one driven hard: every sample
// whose single solve is short and settled keeps that result to the last bit,
// and the state carried on is the same as long as no sample needed more.
TEST (HysteresisSubStepTest, ASettledShortStepIsThePlainSolveBitForBit)
{
    for (const auto level : { 1.0, 12.0 })
    {
        auto owner = voicedAtHostRate();
        auto plain = owner;
        juce::Random random (3);
        auto plainSamples = 0, splitSamples = 0;

        for (int i = 0; i < 4000; ++i)
        {
            const auto H = level * (std::sin (0.003 * i) + 0.2 * (random.nextDouble() - 0.5));
            plain = owner;
            auto lastUpdate = 0.0;
            const auto single = plainStep (plain, H, lastUpdate);
            const auto stood = owner.isShortStep (H) && owner.isSettled (single, lastUpdate);
            const auto M = TapeEngine::processHysteresisSample (owner, H);

            if (stood)
            {
                ++plainSamples;
                ASSERT_EQ (M, single) << "level " << level << ", sample " << i;
                ASSERT_EQ (owner.prevM, plain.prevM);
            }
            else
            {
                ++splitSamples;
            }
        }

        EXPECT_GT (plainSamples, 1000) << "level " << level;

        if (level == 1.0)
        {
            EXPECT_EQ (splitSamples, 0);
        }
        else
        {
            EXPECT_GT (splitSamples, 20);
        }
    }
}

// The hardest field the controls can give, a full-scale square at the
// highest frequency driven +24 dB into type B, and jumps beyond it: one sample
// does a bounded amount of work and the magnetisation stays near the curve.
TEST (HysteresisSubStepTest, ExtremeFieldsGiveABoundedMagnetisation)
{
    for (const auto amplitude : { 72.0, 150.0 })
    {
        auto p = voicedAtHostRate();
        auto largest = 0.0;

        for (int i = 0; i < 500; ++i)
        {
            const auto M = TapeEngine::processHysteresisSample (p, i % 2 == 0 ? amplitude : -amplitude);
            ASSERT_TRUE (std::isfinite (M)) << amplitude << ", sample " << i;
            largest = juce::jmax (largest, std::abs (M));
        }

        EXPECT_LE (largest, HysteresisProcessor::largestMagnetisation * p.Ms) << amplitude;
        EXPECT_GT (largest, 0.5 * p.Ms) << amplitude;
    }
}
} // namespace
