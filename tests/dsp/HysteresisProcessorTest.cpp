/*
 * Compares the hysteresis model with a Python prototype run as a child process, and checks its
 * branches, solver selection, precomputed products and reset directly. For a comparison the same
 * inputs go to the C++ code and, as 17-digit text lines, to the prototype, whose printed numbers
 * come back in the same order. The direct tests read intermediates that dMdt leaves in the
 * processor's members, so dMdt has to run before they are looked at. The sample-by-sample tests go
 * through TapeEngine::processHysteresisSample, which carries prevM, prevH and prevHd from one
 * sample to the next.
 */
#include "HysteresisProcessor.h"
#include "TapeEngine.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
/** Runs the Python prototype of the model on the given lines and returns
    the numbers it prints, one per line; empty when it could not run. */
std::vector<double> runPrototype (const juce::String& arguments, const juce::StringArray& inputLines)
{
    // TemporaryFile deletes its file when it goes out of scope, so the output has to be read into
    // memory before this function returns.
    const juce::TemporaryFile input (".txt"), output (".txt");

    if (! input.getFile().replaceWithText (inputLines.joinIntoString ("\n") + "\n"))
        return {};

    // The script macro has to be a string literal, since it is joined to its neighbours by
    // adjacency. The quotes keep paths with spaces in one piece, and the redirections tie the
    // prototype's standard input and output to the two files.
    const auto command = juce::String (OSTERLIND_PYTHON) + " \"" OSTERLIND_HYSTERESIS_PROTOTYPE "\" " + arguments
                       + " < \"" + input.getFile().getFullPathName() + "\" > \"" + output.getFile().getFullPathName() + "\"";

    // std::system waits for the command, so the output is complete afterwards. A nonzero status
    // gives an empty vector, which the callers' size checks turn into a test failure.
    if (std::system (command.toRawUTF8()) != 0)
        return {};

    juce::StringArray lines;
    output.getFile().readLines (lines);
    // A blank line would be read as 0.0 and shift the numbers after it against the samples.
    lines.removeEmptyStrings();

    std::vector<double> values;

    for (const auto& line : lines)
        values.push_back (std::strtod (line.toRawUTF8(), nullptr));

    return values;
}

// Seventeen significant digits bring a double back unchanged, so both sides compute from identical
// inputs. A float is widened first: 0.1f is sent as 0.10000000149011612, the value the C++ side
// uses, and not as 0.1.
juce::String exactly (double x)
{
    return juce::String::formatted ("%.17g", x);
}

// The tolerance is relative, with a floor for values near a zero crossing. With a largest expected
// value of 2.0, a sample of 0.0005 is judged as if it were 0.002, so it may differ by 2e-15.
void expectAgreement (const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ (actual.size(), expected.size()) << what;

    auto scale = 0.0;

    for (const auto x : expected)
        scale = juce::jmax (scale, std::abs (x));

    // An expected series of zeros would make the tolerance zero and show nothing about the model,
    // so it counts as a failure here.
    ASSERT_GT (scale, 0.0) << what;

    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], 1.0e-12 * juce::jmax (std::abs (expected[i]), 1.0e-3 * scale))
            << what << ", sample " << i;
}

struct PrototypeCase
{
    // Kept as text because it is passed unchanged to the prototype's --mode option; "unset" also
    // tells the test not to call setHysteresisSolver.
    const char* mode;
    float drive, width, sat;
    double sampleRate;
    double amplitude;
};

class HysteresisPrototypeTest : public ::testing::TestWithParam<PrototypeCase> {};

// A few hundred samples of a swept, noisy tone through the owner's step for
// every solver and two voicings, at the rates the oversampling gives.
TEST_P (HysteresisPrototypeTest, OwnerStepAgreesWithThePythonPrototype)
{
    const auto& setup = GetParam();
    const auto unset = juce::String (setup.mode) == "unset";

    HysteresisProcessor p;
    p.setHysteresisParameters (setup.drive, setup.width, setup.sat);
    p.setSampleRate (setup.sampleRate);

    if (! unset)
        p.setHysteresisSolver (juce::String (setup.mode).getIntValue());

    // The fixed seed gives the same noise in each run, so a failing sample index can be
    // reproduced.
    juce::Random random (7);
    juce::StringArray lines;
    std::vector<double> actual;

    for (int i = 0; i < 400; ++i)
    {
        // The phase grows with the square of i, so the tone rises in frequency: at i = 399 it has
        // reached about 63.7 radians, some ten cycles, and moves by about 0.32 radians a sample.
        // The noise adds at most 0.025 of the amplitude either way.
        const auto H = setup.amplitude * (std::sin (0.0004 * i * i) + 0.05 * (random.nextDouble() - 0.5));
        lines.add (exactly (H));
        actual.push_back (TapeEngine::processHysteresisSample (p, H));
    }

    const auto expected = runPrototype (juce::String ("--mode ") + setup.mode
                                            + " --drive " + exactly (setup.drive) + " --width " + exactly (setup.width)
                                            + " --sat " + exactly (setup.sat) + " --fs " + exactly (setup.sampleRate),
                                        lines);

    // Without a solver the expected output is all zeros, which expectAgreement would reject, so
    // this case is checked separately. The size check comes first because an empty result would
    // pass the loop unnoticed.
    if (unset)
    {
        ASSERT_EQ (expected.size(), actual.size());

        for (const auto x : expected)
            EXPECT_EQ (x, 0.0);

        return;
    }

    expectAgreement (actual, expected, setup.mode);
}

INSTANTIATE_TEST_SUITE_P (Solvers, HysteresisPrototypeTest,
                          ::testing::Values (PrototypeCase { "0", 0.1f, 0.1f, 0.0f, 88200.0, 0.8 },
                                             PrototypeCase { "1", 0.1f, 0.1f, 0.0f, 88200.0, 0.8 },
                                             PrototypeCase { "2", 0.1f, 0.1f, 0.0f, 88200.0, 0.8 },
                                             PrototypeCase { "3", 0.1f, 0.1f, 0.0f, 88200.0, 0.8 },
                                             PrototypeCase { "0", 0.5f, 0.5f, 0.5f, 384000.0, 3.0 },
                                             PrototypeCase { "1", 0.5f, 0.5f, 0.5f, 384000.0, 3.0 },
                                             PrototypeCase { "2", 0.5f, 0.5f, 0.5f, 384000.0, 3.0 },
                                             PrototypeCase { "3", 0.5f, 0.5f, 0.5f, 384000.0, 3.0 },
                                             PrototypeCase { "2", 0.1f, 0.1f, 0.0f, 44100.0, 6.0 },
                                             // Driven so hard at the host rate that many samples
                                             // are solved again in shorter steps.
                                             PrototypeCase { "2", 0.1f, 0.1f, 0.0f, 48000.0, 20.0 },
                                             PrototypeCase { "3", 0.1f, 0.1f, 0.0f, 44100.0, 20.0 },
                                             PrototypeCase { "2", 0.5f, 0.5f, 0.5f, 44100.0, 6.0 },
                                             PrototypeCase { "unset", 0.1f, 0.1f, 0.0f, 48000.0, 0.8 }),
                          [] (const auto& info) { return "Row" + std::to_string (info.index); });

// The derivative itself, on both sides of the small-argument bound, at a
// still field and at M on the anhysteretic curve.
TEST (HysteresisPrototypeTest, DerivativeAgreesWithThePythonPrototype)
{
    struct Point { double M, H, H_d; };
    std::vector<Point> points;

    HysteresisProcessor p;
    p.setHysteresisParameters (0.1f, 0.1f, 0.0f);

    // With M = 0 the field q * a puts the argument at q, up to rounding, so these values fall on
    // both sides of 0.001 with either sign. The rates cover a rising, a still and a falling field.
    for (const auto q : { 0.0009, -0.0009, 0.001, -0.001, 0.0, 0.3, -2.5, 40.0 })
        for (const auto H_d : { 1500.0, 0.0, -800.0 })
            points.push_back ({ 0.0, q * p.a, H_d });

    // These points have a nonzero M, so the terms that depend on it take part too; 1.9 is close to
    // the Ms of 2.0 that these parameters give.
    points.push_back ({ 0.25, 0.6, 300.0 });
    points.push_back ({ -1.1, -0.4, -300.0 });
    points.push_back ({ 1.9, 3.0, 20.0 });

    juce::StringArray lines;
    std::vector<double> actual;

    for (const auto& point : points)
    {
        // One point per line in the order M, H, H_d, the same order as the arguments of dMdt.
        lines.add (exactly (point.M) + " " + exactly (point.H) + " " + exactly (point.H_d));
        actual.push_back (p.dMdt (point.M, point.H, point.H_d));
    }

    const auto expected = runPrototype ("--dmdt", lines);
    ASSERT_EQ (actual.size(), expected.size());

    // The tolerance is purely relative here, so where the prototype prints 0 the C++ result must
    // be exactly 0.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 1.0e-12 * std::abs (expected[i])) << "point " << i;
}

// With M = 0 a field of q * a gives Q = q exactly, since the default a is a
// power of two.
HysteresisProcessor defaultsAtQ (double q, double H_d = 1.0)
{
    HysteresisProcessor p;
    EXPECT_EQ (p.a, 0.25);
    // The return value is dropped; the call is made for the intermediates it stores, which the
    // returned copy takes along.
    p.dMdt (0.0, q * p.a, H_d);
    EXPECT_EQ (p.Q, q);
    return p;
}

struct LangevinCase
{
    double q;
    bool expectSmall;
};

class HysteresisLangevinTest : public ::testing::TestWithParam<LangevinCase> {};

TEST_P (HysteresisLangevinTest, UsesTheSeriesFormsOnlyStrictlyInsideTheBound)
{
    const auto q = GetParam().q;
    auto p = defaultsAtQ (q);

    // The rows at 0.001 and -0.001 expect false, so a bound changed from "less than" to "less than
    // or equal" fails here.
    EXPECT_EQ (p.smallQ, GetParam().expectSmall);
    EXPECT_EQ (p.cothQ, 1.0 / std::tanh (q));

    if (GetParam().expectSmall)
    {
        // Exact comparison works only if the grouping matches the model's own: q / 3.0 first, then
        // the product with Ms.
        EXPECT_EQ (p.Mdiff, p.Ms * (q / 3.0));
        EXPECT_EQ (p.langevinDerivative, 1.0 / 3.0);
        EXPECT_EQ (p.langevinSecondDerivative(), -2.0 * q / 15.0);
    }
    else
    {
        // The closed forms differ from the series by rounding and the next
        // series term only.
        EXPECT_NE (p.langevinDerivative, 1.0 / 3.0);
        // The tolerance leaves room for the next series term, 2 * q^4 / 189, which is about
        // 1.1e-10 at q = 0.01, the largest argument tested.
        EXPECT_NEAR (p.langevinDerivative, 1.0 / 3.0 - q * q / 15.0, 1.0e-9);
        EXPECT_NEAR (p.Mdiff, p.Ms * (q / 3.0 - q * q * q / 45.0), 1.0e-12);
        EXPECT_NE (p.langevinSecondDerivative(), -2.0 * q / 15.0);
        EXPECT_NEAR (p.langevinSecondDerivative(), -2.0 * q / 15.0 + 4.0 * q * q * q / 189.0, 1.0e-6);
    }
}

INSTANTIATE_TEST_SUITE_P (Arguments, HysteresisLangevinTest,
                          ::testing::Values (LangevinCase { 0.0009, true }, LangevinCase { -0.0009, true },
                                             LangevinCase { 0.001, false }, LangevinCase { -0.001, false },
                                             LangevinCase { 0.01, false }),
                          [] (const auto& info) { return "Row" + std::to_string (info.index); });

TEST (HysteresisProcessorTest, ZeroArgumentGivesAnInfiniteCothButAFiniteDerivative)
{
    HysteresisProcessor p;
    // At Q = 0 the coth is 1 / 0, and the closed forms would subtract infinity from infinity. The
    // small-argument branch avoids that, so the result stays finite although cothQ does not.
    const auto result = p.dMdt (0.0, 0.0, 1.0);

    EXPECT_TRUE (std::isinf (p.cothQ));
    EXPECT_TRUE (p.smallQ);
    EXPECT_TRUE (std::isfinite (result));
    EXPECT_GT (result, 0.0);
}

struct DirectionCase
{
    double H, H_d;
    bool expectIrreversible;
};

class HysteresisDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// The irreversible term is on only while the field moves towards the
// anhysteretic curve; a still field counts as rising, and M on the curve
// (M_diff = 0) switches it off.
TEST_P (HysteresisDirectionTest, SwitchesTheIrreversibleTermBySignOfFieldChangeAndMdiff)
{
    HysteresisProcessor p;
    p.dMdt (0.0, GetParam().H, GetParam().H_d);
    // M is 0 in each row, so M_diff has the sign of H. For H = 0.1 a rate of 0.0 counts as rising
    // and keeps the term; for H = -0.1 the same rate moves away from the curve and the factor must
    // be exactly 0.
    EXPECT_EQ (p.oneMinusCDeltaM, GetParam().expectIrreversible ? p.oneMinusC : 0.0);
}

INSTANTIATE_TEST_SUITE_P (Cases, HysteresisDirectionTest,
                          ::testing::Values (DirectionCase { 0.1, 1.0, true },
                                             DirectionCase { 0.1, 0.0, true },
                                             DirectionCase { 0.1, -1.0, false },
                                             DirectionCase { -0.1, -1.0, true },
                                             DirectionCase { -0.1, 0.0, false },
                                             DirectionCase { 0.0, 1.0, false },
                                             DirectionCase { 0.0, -1.0, false }),
                          [] (const auto& info) { return "Row" + std::to_string (info.index); });

TEST (HysteresisProcessorTest, StillFieldCountsAsRising)
{
    // Three separate processors are needed because each dMdt call overwrites the intermediates of
    // the one before.
    HysteresisProcessor still, rising, falling;
    still.dMdt (0.3, 0.1, 0.0);
    rising.dMdt (0.3, 0.1, 2.0);
    falling.dMdt (0.3, 0.1, -2.0);

    EXPECT_EQ (still.D1, rising.D1);
    EXPECT_NE (still.D1, falling.D1);
}

//==============================================================================
struct ModeCase
{
    int mode;
    HysteresisProcessor::Solver solver;
    int iterations;
};

class HysteresisSolverModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P (HysteresisSolverModeTest, SelectsSolverAndIterationCount)
{
    HysteresisProcessor p;
    // Starting from mode 3 leaves eight iterations behind, so the rows that expect 0 or 4 show
    // that the count is really replaced.
    p.setHysteresisSolver (3);
    p.setHysteresisSolver (GetParam().mode);

    EXPECT_TRUE (p.solver == GetParam().solver);
    EXPECT_EQ (p.numIterations, GetParam().iterations);
}

// Modes outside 0 to 3, here 5 and -1, fall back to RK2 with no iterations.
INSTANTIATE_TEST_SUITE_P (Modes, HysteresisSolverModeTest,
                          ::testing::Values (ModeCase { 0, &HysteresisProcessor::solveRK2, 0 },
                                             ModeCase { 1, &HysteresisProcessor::solveRK4, 0 },
                                             ModeCase { 2, &HysteresisProcessor::solveNR, 4 },
                                             ModeCase { 3, &HysteresisProcessor::solveNR, 8 },
                                             ModeCase { 5, &HysteresisProcessor::solveRK2, 0 },
                                             ModeCase { -1, &HysteresisProcessor::solveRK2, 0 }),
                          [] (const auto& info) { return "Row" + std::to_string (info.index); });

// With a coarse step Newton-Raphson is far from converged after a few
// iterations, so every further iteration moves M; none leaves the stored M.
TEST (HysteresisProcessorTest, NewtonRaphsonRunsExactlyItsIterationCount)
{
    HysteresisProcessor p;
    p.setHysteresisParameters (0.1f, 0.1f, 0.0f);
    // A period of 5 ms makes the step coarse enough that the iterations do not settle on one value
    // within nine rounds.
    p.setSampleRate (200.0);
    p.prevM = 0.2;
    p.prevH = 0.3;
    p.prevHd = 320.0;

    double results[10];

    for (int n = 0; n < 10; ++n)
    {
        // The count is set directly, past setHysteresisSolver, to reach values that no mode
        // selects.
        p.numIterations = n;
        results[n] = p.solveNR (0.31, 400.0);
    }

    EXPECT_EQ (results[0], 0.2);

    for (int n = 1; n < 10; ++n)
        EXPECT_NE (results[n], results[n - 1]) << n << " iterations";

    // Modes 2 and 3 must reproduce the results of four and eight iterations to the last bit. This
    // works because solveNR starts from the same stored state in each call.
    p.setHysteresisSolver (2);
    EXPECT_EQ (p.solveNR (0.31, 400.0), results[4]);
    p.setHysteresisSolver (3);
    EXPECT_EQ (p.solveNR (0.31, 400.0), results[8]);
}

TEST (HysteresisProcessorTest, NeverSetSolverReturnsThePreviousMagnetisation)
{
    HysteresisProcessor p;

    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (TapeEngine::processHysteresisSample (p, 0.5 * std::sin (0.1 * i)), 0.0);

    // A nonzero stored value tells returning prevM apart from returning a constant zero, which the
    // loop above cannot do.
    p.prevM = 0.37;
    EXPECT_EQ ((p.*(p.solver)) (0.2, 10.0), 0.37);
}

TEST (HysteresisProcessorTest, ParametersSetTheCurveAndItsPrecomputedProducts)
{
    HysteresisProcessor p;
    p.setHysteresisParameters (0.1f, 0.1f, 0.0f);

    EXPECT_EQ (p.Ms, 2.0);
    // The parameters arrive as floats, and 0.1f is about 1.5e-9 above 0.1. That moves a by roughly
    // 5e-8 and c by less than 1e-9, hence the wider tolerances on these two.
    EXPECT_NEAR (p.a, 2.0 / 0.61, 1.0e-7);
    EXPECT_NEAR (p.c, std::sqrt (0.9) - 0.01, 1.0e-8);
    EXPECT_EQ (p.alpha, 0.0016);
    EXPECT_EQ (p.k, 0.47875);
    EXPECT_EQ (p.upperLimit, 20.0);

    // EXPECT_NEAR applies this as an absolute bound. It allows for products multiplied in another
    // order, whose last bits may differ; the largest of them here is about 0.573.
    const auto relative = 1.0e-15;
    EXPECT_NEAR (p.oneMinusC, 1.0 - p.c, relative);
    EXPECT_NEAR (p.alphaMsOverA, p.alpha * p.Ms / p.a, relative);
    EXPECT_NEAR (p.cMsOverA, p.c * p.Ms / p.a, relative);
    EXPECT_NEAR (p.cAlphaMsOverA, p.c * p.alpha * p.Ms / p.a, relative);
    EXPECT_NEAR (p.cAlphaMsOverASquared, p.c * p.alpha * p.Ms / (p.a * p.a), relative);
    EXPECT_NEAR (p.cAlphaSquaredMsOverASquared, p.c * p.alpha * p.alpha * p.Ms / (p.a * p.a), relative);
}

TEST (HysteresisProcessorTest, SampleRateSetsThePeriodAndTheLongerHalfStep)
{
    HysteresisProcessor p;
    EXPECT_EQ (p.T, 1.0 / 48000.0);

    p.setSampleRate (96000.0);
    EXPECT_EQ (p.T, 1.0 / 96000.0);
    // Dividing by 1.9 instead of 2 gives about 5.48 microseconds at 96 kHz, where half the period
    // would be 5.21.
    EXPECT_EQ (p.halfStep, p.T / 1.9);
}

TEST (HysteresisProcessorTest, ResetClearsTheStateOnly)
{
    HysteresisProcessor p;
    p.setHysteresisParameters (0.1f, 0.1f, 0.0f);
    p.setHysteresisSolver (1);
    p.setSampleRate (88200.0);

    for (int i = 0; i < 50; ++i)
        TapeEngine::processHysteresisSample (p, 0.8 * std::sin (0.05 * i));

    // If M were still zero here, the checks after reset would pass without showing anything.
    ASSERT_NE (p.prevM, 0.0);
    const auto configured = p;
    p.reset();

    EXPECT_EQ (p.prevM, 0.0);
    EXPECT_EQ (p.prevH, 0.0);
    EXPECT_EQ (p.prevHd, 0.0);
    // The intermediates of dMdt are cleared along with the stored sample state, while the solver,
    // the period and the curve must match the copy taken before the reset.
    EXPECT_EQ (p.cothQ, 0.0);
    EXPECT_FALSE (p.smallQ);
    EXPECT_TRUE (p.solver == configured.solver);
    EXPECT_EQ (p.T, configured.T);
    EXPECT_EQ (p.Ms, configured.Ms);
    EXPECT_EQ (p.a, configured.a);
    EXPECT_EQ (p.c, configured.c);
}
} // namespace
