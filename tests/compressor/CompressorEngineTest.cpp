/*
 * Drives the compressor engine one stereo sample at a time and checks both what it puts out and
 * the state it keeps. process works in place on the two samples it is pointed at and takes the key
 * sample as its third argument; settings are fields written between calls. Apart from the test of
 * the construction values, every test calls prepare before the first sample. Exact comparisons are
 * used where engine and test evaluate the same formula, tolerances where a detector has to settle.
 */
#include "dsp/compressor/CompressorEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float sampleRate = 44100.0f;
constexpr double twoPi = 6.283185307179586;

// A 1 kHz tone, computed in double from the sample index so that its phase stays accurate over
// several seconds.
float sine (int index, float amplitude = 0.5f)
{
    return amplitude * static_cast<float> (std::sin (twoPi * 1000.0 * index / sampleRate));
}

// The index belongs to the caller and moves on with each sample, so consecutive calls continue the
// tone without a jump in phase. The key stays silent.
void runSine (CompressorEngine& engine, int samples, int& index)
{
    for (int i = 0; i < samples; ++i, ++index)
    {
        auto left = sine (index), right = left;
        engine.process (&left, &right, 0.0f);
    }
}

void setProgramDependent (CompressorEngine& engine, float fastMs, float slowMs)
{
    engine.programDependent = true;
    engine.fastReleaseMs = fastMs;
    engine.slowReleaseMs = slowMs;
}

struct CrestCase { float fastMs; float slowMs; float releaseTargetMs; };

// GoogleTest finds this by its name and argument type and uses it to label a failing case;
// otherwise it would print the raw bytes of the struct.
void PrintTo (const CrestCase& c, std::ostream* os) { *os << c.fastMs << "/" << c.slowMs << " ms"; }

class CrestReleaseTest : public ::testing::TestWithParam<CrestCase> {};

TEST_P (CrestReleaseTest, SteadySineSettlesNearThreeDbAndItsReleaseTarget)
{
    const auto c = GetParam();
    CompressorEngine engine;
    engine.prepare (sampleRate);
    setProgramDependent (engine, c.fastMs, c.slowMs);

    int index = 0;
    // Sample 0 of the sine is zero, and one step of the 100 ms rise covers only a tiny part of the
    // way to the target.
    runSine (engine, 1, index);
    EXPECT_LT (engine.releaseFollower.getState(), 10.0f);    // climbs from 0 ms

    // Four seconds are twenty times the 200 ms of the detector and forty times the 100 ms of the
    // follower, enough for both to settle.
    runSine (engine, 4 * 44100, index);

    // The square of a sine peaks at twice its mean, so the crest factor is 10 log10(2) = 3.01 dB.
    // The tolerance leaves room for the ripple of the running mean.
    EXPECT_NEAR (engine.crestFactorDb(), 10.0 * std::log10 (2.0), 0.05);
    EXPECT_NEAR (engine.releaseTargetMs (engine.crestFactorDb()), c.releaseTargetMs, c.releaseTargetMs * 0.005);
    EXPECT_NEAR (engine.releaseFollower.getState(), c.releaseTargetMs, c.releaseTargetMs * 0.005);
    // The follower's output is handed to the envelope unchanged, and the coefficient belongs to
    // that very time; hence no tolerance.
    EXPECT_EQ (engine.envelope.getReleaseMs(), engine.releaseFollower.getState());
    EXPECT_EQ (engine.envelope.getReleaseCoefficient(),
               onePoleCoefficient (static_cast<float> (compressorSmoothingLnTarget), engine.releaseFollower.getState(), sampleRate));
}

// In both cases 3.01 dB moves the release the same share of the way from slow to fast: (10000 -
// 3995) / 8000 and (25000 - 6459) / 24700 are both about 0.751.
INSTANTIATE_TEST_SUITE_P (WorkedExamples, CrestReleaseTest, ::testing::Values (
    CrestCase { 2000.0f, 10000.0f, 3995.0f },
    CrestCase {  300.0f, 25000.0f, 6459.0f }));

TEST (CompressorEngineTest, CrestFactorIsNeverNegative)
{
    CompressorEngine engine;
    engine.prepare (sampleRate);

    unsigned noise = 12345u;
    for (int i = 0; i < 44100; ++i)
    {
        // The product is meant to overflow: unsigned arithmetic wraps, and the fixed seed gives
        // the same noise on every run.
        noise = noise * 1664525u + 1013904223u;
        // Noise and silence alternate every 1500 samples, so both the rise and the decay of the
        // detectors are covered. The top 24 bits fit a float exactly and give values from -0.5 to
        // just below 0.5.
        auto left = (i % 3000 < 1500) ? static_cast<float> (noise >> 8) / 16777216.0f - 0.5f : 0.0f;
        auto right = left * 0.3f;
        engine.process (&left, &right, 0.0f);
        // This order is what keeps the crest factor from going negative, as the logarithm of a
        // ratio of at least 1 cannot be below 0.
        ASSERT_GE (engine.peakSquare, engine.meanSquare) << i;
        ASSERT_GE (engine.crestFactorDb(), 0.0f) << i;
    }
}

TEST (CompressorEngineTest, ConstantMagnitudeAndSilenceGiveTheSlowRelease)
{
    CompressorEngine engine;
    engine.prepare (sampleRate);
    setProgramDependent (engine, 2000.0f, 10000.0f);

    // Two variables, because process writes back through both pointers.
    auto silence = 0.0f, copy = 0.0f;
    engine.process (&silence, &copy, 0.0f);
    EXPECT_EQ (engine.meanSquare, 0.0f);
    // With peak and mean both 0 the ratio is undefined; the engine has to answer 0 dB rather than
    // NaN, which would stay in the follower for good.
    EXPECT_EQ (engine.crestFactorDb(), 0.0f);
    // A crest factor of 0 dB asks for the full slow time, and the first step from 0 covers one
    // coefficient's share of those 10000 ms.
    EXPECT_EQ (engine.releaseFollower.getState(), onePoleCoefficient (static_cast<float> (compressorDetectorLnTarget), 100.0f, sampleRate) * 10000.0f);

    for (int i = 0; i < 4 * 44100; ++i)
    {
        // The sign flips but the square stays at 0.25, so peak and mean meet and the crest factor
        // runs down to 0 dB.
        auto left = (i % 2 == 0) ? 0.5f : -0.5f, right = left;
        engine.process (&left, &right, 0.0f);
    }

    EXPECT_NEAR (engine.crestFactorDb(), 0.0f, 2.0e-3);
    EXPECT_NEAR (engine.releaseFollower.getState(), 10000.0f, 25.0f);
}

TEST (CompressorEngineTest, EnvelopeReleasesWithThisSamplesProgrammeDependentTime)
{
    CompressorEngine engine;
    engine.prepare (sampleRate);
    engine.thresholdDb = -40.0f;
    // Follows each write of the threshold in these tests, since assigning the field cannot refresh
    // the knee's bounds by itself.
    engine.updateKneeBounds();
    engine.envelope.setAttackMs (0.2f);
    engine.envelope.setReleaseMs (2000.0f);

    int index = 0;
    runSine (engine, 4410, index);
    const auto before = engine.envelope.getState();
    // The envelope holds gain reduction as a positive number of dB. It needs a good amount here,
    // or there would be nothing to release.
    ASSERT_GT (before, 10.0f);

    // First programme-dependent sample: the release time has only just left 0 ms.
    setProgramDependent (engine, 2000.0f, 10000.0f);
    auto left = 0.0f, right = 0.0f;
    // A silent sample makes the envelope's target 0, so this step is purely a release.
    engine.process (&left, &right, 0.0f);

    const auto releaseMs = engine.releaseFollower.getState();
    ASSERT_LT (releaseMs, 10.0f);
    const auto coeff = onePoleCoefficient (static_cast<float> (compressorSmoothingLnTarget), releaseMs, sampleRate);
    // The time must be the one the follower reached in this same sample. Were the envelope stepped
    // before it was updated, the 2000 ms set above would still apply and the fall would be far
    // smaller.
    EXPECT_EQ (engine.envelope.getState(), before + (0.0f - before) * coeff);
}

TEST (CompressorEngineTest, PrepareClearsOnlyTheCrestDetector)
{
    CompressorEngine engine;
    engine.prepare (sampleRate);
    engine.thresholdDb = -30.0f;
    engine.updateKneeBounds();
    engine.inputGain = 2.0f;
    engine.outputGain = 0.5f;
    engine.keyGain = 3.0f;
    engine.envelope.setAttackMs (0.2f);
    engine.envelope.setReleaseMs (300.0f);
    setProgramDependent (engine, 300.0f, 25000.0f);

    int index = 0;
    // 300 samples are only 6.8 ms, so the 20 ms glides of the three gains are still under way. A
    // prepare that jumped to the target or back to the start would show in the comparison.
    runSine (engine, 300, index);

    // A full copy of the engine, taken as the reference for everything that prepare must leave
    // alone.
    const auto before = engine;
    engine.prepare (96000.0f);

    EXPECT_EQ (engine.peakSquare, 0.0f);
    EXPECT_EQ (engine.meanSquare, 0.0f);
    EXPECT_EQ (engine.detectorSampleRate, 96000.0f);
    EXPECT_EQ (engine.detectorCoeff, onePoleCoefficient (static_cast<float> (compressorDetectorLnTarget), 200.0f, 96000.0f));

    EXPECT_EQ (engine.releaseFollower.getAttackCoefficient(), onePoleCoefficient (static_cast<float> (compressorDetectorLnTarget), 100.0f, 96000.0f));
    EXPECT_EQ (engine.releaseFollower.getReleaseCoefficient(), onePoleCoefficient (static_cast<float> (compressorDetectorLnTarget), 10.0f, 96000.0f));
    // The attack time of 0.2 ms is kept and only its coefficient is worked out again for the new
    // rate.
    EXPECT_EQ (engine.envelope.getAttackCoefficient(), onePoleCoefficient (static_cast<float> (compressorSmoothingLnTarget), 0.2f, 96000.0f));

    // The gain and the envelope carry over, so a prepare in the middle of compression does not
    // make the level jump.
    EXPECT_EQ (engine.gainDb, before.gainDb);
    EXPECT_EQ (engine.envelope.getState(), before.envelope.getState());
    EXPECT_EQ (engine.envelope.getReleaseMs(), before.envelope.getReleaseMs());
    EXPECT_EQ (engine.releaseFollower.getState(), before.releaseFollower.getState());

    const std::pair<const ParameterSmoother*, const ParameterSmoother*> smoothers[] = {
        { &engine.inputGainSmoother,  &before.inputGainSmoother },
        { &engine.outputGainSmoother, &before.outputGainSmoother },
        { &engine.keyGainSmoother,    &before.keyGainSmoother },
        { &engine.ratioSmoother,      &before.ratioSmoother },
        { &engine.thresholdSmoother,  &before.thresholdSmoother },
    };

    for (const auto& [after, was] : smoothers)
    {
        // The value reached stays, while the rate and the coefficient change, so the glide goes on
        // from where it was at the same speed in milliseconds.
        EXPECT_EQ (after->getCurrent(), was->getCurrent());
        EXPECT_EQ (after->getSampleRate(), 96000.0f);
        EXPECT_EQ (after->getCoefficient(), onePoleCoefficient (static_cast<float> (compressorSmoothingLnTarget), 20.0f, 96000.0f));
    }
}

TEST (CompressorEngineTest, KeyGainFollowsItsTargetWhileTheKeyIsNotInUse)
{
    CompressorEngine engine;
    engine.prepare (sampleRate);
    engine.keyGain = 0.25f;

    // 100 samples are 2.3 ms, well short of the 20 ms glide, so the gain must end strictly between
    // 1 and 0.25.
    for (int i = 0; i < 100; ++i)
    {
        auto left = 0.1f, right = 0.1f;
        engine.process (&left, &right, 0.5f);
    }

    // Switched in later, the key is heard at the gain it has by then.
    EXPECT_LT (engine.keyGainSmoother.getCurrent(), 1.0f);
    EXPECT_GT (engine.keyGainSmoother.getCurrent(), 0.25f);
}

TEST (CompressorEngineTest, SwitchingTheKeyInOrOutGlidesTheGain)
{
    for (const auto keyIn : { true, false })
    {
        CompressorEngine engine;
        engine.prepare (sampleRate);
        engine.thresholdDb = -40.0f;
        engine.updateKneeBounds();
        // Starts on the opposite setting, so the assignment further down is a real change in both
        // directions.
        engine.externalKey = ! keyIn;

        // The programme sits at -20 dB, the key at 0 dB.
        const auto run = [&engine] (int samples)
        {
            auto largestStep = 0.0f;

            for (int i = 0; i < samples; ++i)
            {
                const auto was = engine.gainDb;
                auto left = 0.1f, right = 0.1f;
                engine.process (&left, &right, 1.0f);
                largestStep = std::max (largestStep, std::abs (engine.gainDb - was));
            }

            return largestStep;
        };

        // Lets the gain settle first. The largest step of this run is ignored because it includes
        // the onset.
        run (44100);
        const auto before = engine.gainDb;
        engine.externalKey = keyIn;
        const auto largestStep = run (44100);
        const auto change = std::abs (engine.gainDb - before);

        // 40 dB of key against 20 dB of programme: 5/6 of 20 dB apart.
        EXPECT_NEAR (change, 20.0f * 5.0f / 6.0f, 0.05f) << keyIn;
        // The glide must be spread out: of 16.67 dB in all, no sample may take more than 0.083 dB.
        EXPECT_LT (largestStep, change / 200.0f) << keyIn;
    }
}

TEST (CompressorEngineTest, AfterAPrepareTheKeySettingHoldsFromTheFirstSample)
{
    for (const auto keyIn : { true, false })
    {
        CompressorEngine engine;
        engine.prepare (sampleRate);
        // Set after prepare but before the first sample, the choice takes effect at once. Only a
        // change while audio is running glides, as the test above shows.
        engine.externalKey = keyIn;

        auto left = 0.1f, right = 0.1f;
        engine.process (&left, &right, 1.0f);

        EXPECT_EQ (engine.keyWeight, keyIn ? 1.0f : 0.0f) << keyIn;
    }
}

TEST (CompressorEngineTest, ResetLeavesNothingOfWhatWasHeard)
{
    const auto configure = [] (CompressorEngine& engine)
    {
        engine.prepare (sampleRate);
        setProgramDependent (engine, 300.0f, 25000.0f);
        engine.thresholdDb = -30.0f;
        engine.updateKneeBounds();
        engine.inputGain = 2.0f;
        engine.outputGain = 0.5f;
        engine.keyGain = 2.0f;
    };

    CompressorEngine used, fresh;
    configure (used);
    configure (fresh);

    int index = 0;
    used.externalKey = true;
    // Fills every detector, smoother and envelope with history, with the key switched in but
    // silent.
    runSine (used, 4410, index);
    // Puts the settings back to those of the fresh engine before the reset, so that only leftover
    // signal state could make the two differ.
    used.externalKey = false;
    used.reset();
    // The fresh engine is reset as well, so whatever reset itself sets up is the same in both.
    fresh.reset();

    for (int i = 0; i < 4410; ++i)
    {
        // The channels differ in level and sign, so a leftover in one of them cannot hide behind
        // the other.
        auto left = sine (i), right = -0.5f * left;
        auto freshLeft = left, freshRight = right;
        used.process (&left, &right, 0.0f);
        fresh.process (&freshLeft, &freshRight, 0.0f);
        // Bit for bit: even a decayed remnant of the earlier tone would show.
        ASSERT_EQ (left, freshLeft) << i;
        ASSERT_EQ (right, freshRight) << i;
    }

    // Shows that the engine really was compressing; two idle engines would agree without proving
    // anything.
    EXPECT_LT (fresh.gainDb, -1.0f);
}

TEST (CompressorEngineTest, ConstructionValuesAreFor44100Hz)
{
    // No prepare here on purpose: the coefficients must already be usable, worked out for 44.1
    // kHz.
    CompressorEngine engine;
    EXPECT_EQ (engine.detectorCoeff, onePoleCoefficient (static_cast<float> (compressorDetectorLnTarget), 200.0f, 44100.0f));
    EXPECT_EQ (engine.releaseFollower.getAttackCoefficient(), onePoleCoefficient (static_cast<float> (compressorDetectorLnTarget), 100.0f, 44100.0f));
    EXPECT_EQ (engine.releaseFollower.getReleaseCoefficient(), onePoleCoefficient (static_cast<float> (compressorDetectorLnTarget), 10.0f, 44100.0f));
    EXPECT_EQ (engine.inputGainSmoother.getCoefficient(), onePoleCoefficient (static_cast<float> (compressorSmoothingLnTarget), 20.0f, 44100.0f));
    EXPECT_FALSE (engine.programDependent);
    EXPECT_FALSE (engine.externalKey);
    EXPECT_EQ (engine.fastReleaseMs, 2000.0f);
    EXPECT_EQ (engine.slowReleaseMs, 10000.0f);
}
} // namespace
