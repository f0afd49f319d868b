/*
 * Checks the whole compressor through its setters and sample calls, reading the engine behind it
 * to see what a setter changed. Samples pass through in place, one frame per call, and the third
 * argument is the key, heard only when the external key is on. Each call advances the shared
 * smoothers and the envelope, so results depend on the order and number of calls, not just on the
 * settings. Steady inputs are therefore run long enough to settle before their gain is compared
 * with the static curve. Mono calls on the same object share one envelope, which several tests
 * exploit to tell linked from unlinked stereo.
 */
#include "dsp/compressor/StereoCompressor.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr float sampleRate = 44100.0f;

/** A 1 kHz tone whose level swells and drops every 0.3 s, so every mode both
    compresses and releases. */
template <typename Sample>
Sample programme (int index)
{
    const double t = index / 44100.0;
    // Integer division numbers the 13230-sample stretches: even ones are at full level, starting
    // with the first, and odd ones at 0.05, about 26 dB lower.
    const double level = (index / 13230) % 2 == 0 ? 1.0 : 0.05;
    return Sample (level * std::sin (6.283185307179586 * 1000.0 * t));
}

void prepare (StereoCompressor& compressor, int mode)
{
    compressor.prepare (sampleRate);
    compressor.setTimeConstant (mode);
}

TEST (StereoCompressorTest, InputGainSetsTheKeyGainToo)
{
    for (const auto db : { 0.0f, -10.0f, 6.0f })
    {
        StereoCompressor compressor;
        compressor.setInputGainDb (db);
        compressor.setOutputGainDb (db * 0.5f);

        const auto& engine = compressor.getEngine();
        EXPECT_FLOAT_EQ (engine.inputGain, static_cast<float> (std::pow (10.0, db / 20.0))) << db;
        EXPECT_EQ (engine.keyGain, engine.inputGain) << db;
        // The output was set to half of db, so its exponent is db / 40: for -10 the input gain is
        // 0.316 and the output gain, at -5 dB, is 0.562.
        EXPECT_FLOAT_EQ (engine.outputGain, static_cast<float> (std::pow (10.0, db / 40.0))) << db;
    }

    StereoCompressor compressor;
    compressor.setInputGainDb (-10.0f);
    EXPECT_NEAR (compressor.getEngine().inputGain, 0.316, 0.001);
}

TEST (StereoCompressorTest, KneeAndThresholdGiveTheSameBoundsInEitherOrder)
{
    struct Case { float amount; float widthDb; };

    // The three amounts fit a width of 6 + 0.54 * amount, so even an amount of 0 leaves a 6 dB
    // knee. At 50 the width is 33 and the bounds around -20 are -36.5 and -3.5.
    for (const auto c : { Case { 0.0f, 6.0f }, Case { 50.0f, 33.0f }, Case { 100.0f, 60.0f } })
    {
        StereoCompressor kneeFirst, thresholdFirst;
        kneeFirst.setKnee (c.amount);
        kneeFirst.setThreshold (-20.0f);
        thresholdFirst.setThreshold (-20.0f);
        thresholdFirst.setKnee (c.amount);

        // Both setters move the bounds, so each has to work from the latest value of the other; if
        // either kept an old one, one of the two orders would fail here.
        for (const auto* compressor : { &kneeFirst, &thresholdFirst })
        {
            const auto& engine = compressor->getEngine();
            EXPECT_EQ (engine.kneeWidthDb, c.widthDb);
            EXPECT_EQ (engine.kneeLowDb, -20.0f - c.widthDb / 2.0f);
            EXPECT_EQ (engine.kneeHighDb, -20.0f + c.widthDb / 2.0f);
        }
    }
}

TEST (StereoCompressorTest, TimeConstantModes)
{
    struct Mode { int mode; float attackMs; float releaseMs; bool programDependent; float fastMs; float slowMs; };

    // Modes 4 and 5 repeat the attack and release of modes 2 and 0 and differ in being programme
    // dependent. The fixed modes still report a fast and a slow time of 2000 and 10000 ms.
    const Mode modes[] = {
        { 0, 0.2f,  300.0f, false, 2000.0f, 10000.0f },
        { 1, 0.2f,  800.0f, false, 2000.0f, 10000.0f },
        { 2, 0.4f, 2000.0f, false, 2000.0f, 10000.0f },
        { 3, 0.8f, 5000.0f, false, 2000.0f, 10000.0f },
        { 4, 0.4f, 2000.0f, true,  2000.0f, 10000.0f },
        { 5, 0.2f,  300.0f, true,   300.0f, 25000.0f },
    };

    for (const auto& m : modes)
    {
        // A new compressor for each row keeps one mode's values from passing for the next one's.
        StereoCompressor compressor;
        compressor.prepare (48000.0f);
        compressor.setTimeConstant (m.mode);

        const auto& engine = compressor.getEngine();
        const auto ln99 = static_cast<float> (compressorSmoothingLnTarget);
        EXPECT_EQ (engine.envelope.getAttackMs(), m.attackMs) << m.mode;
        EXPECT_EQ (engine.envelope.getReleaseMs(), m.releaseMs) << m.mode;
        EXPECT_EQ (engine.envelope.getAttackCoefficient(), onePoleCoefficient (ln99, m.attackMs, 48000.0f)) << m.mode;
        EXPECT_EQ (engine.envelope.getReleaseCoefficient(), onePoleCoefficient (ln99, m.releaseMs, 48000.0f)) << m.mode;
        EXPECT_EQ (engine.programDependent, m.programDependent) << m.mode;
        EXPECT_EQ (engine.fastReleaseMs, m.fastMs) << m.mode;
        EXPECT_EQ (engine.slowReleaseMs, m.slowMs) << m.mode;
    }
}

TEST (StereoCompressorTest, ModeChangeKeepsTheEnvelopeAndTheReleaseTime)
{
    StereoCompressor compressor;
    // Mode 5 is programme dependent, so the release follower has a state of its own worth keeping
    // by the time the mode changes.
    prepare (compressor, 5);
    for (int i = 0; i < 4410; ++i)
    {
        auto left = programme<float> (i), right = left;
        compressor.processStereo (&left, &right, 0.0f);
    }

    // This is a reference to the live engine, so the reads in the loop see each mode change, while
    // envelope and releaseMs below are copies taken before it.
    const auto& engine = compressor.getEngine();
    const auto envelope = engine.envelope.getState();
    const auto releaseMs = engine.releaseFollower.getState();
    ASSERT_GT (envelope, 1.0f);

    for (const auto mode : { 0, 3, 4 })
    {
        compressor.setTimeConstant (mode);
        EXPECT_EQ (engine.envelope.getState(), envelope);
        EXPECT_EQ (engine.releaseFollower.getState(), releaseMs);
        // No sample is processed between the changes, and the reported gain still equals the
        // negated envelope, so a mode change by itself causes no jump in gain.
        EXPECT_EQ (compressor.getGainDb(), -envelope);
    }
}

// One row holds two setter calls: first is the one to be overridden, last the one that must decide
// the result alone.
struct SetterCase
{
    const char* name;
    std::function<void (StereoCompressor&)> first;
    std::function<void (StereoCompressor&)> last;
};

void PrintTo (const SetterCase& c, std::ostream* os) { *os << c.name; }

class LastSetterWinsTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P (LastSetterWinsTest, SettingTwiceBetweenSamplesActsAsTheLastCallAlone)
{
    // Two compressors with identical histories run side by side, and just one of them gets the
    // extra first call. Comparing bit for bit on every later sample reveals a trace left in any
    // state that reaches the output, which a look at the fields right after the call could miss.
    const auto& c = GetParam();

    StereoCompressor twice;
    prepare (twice, 1);
    StereoCompressor once;
    prepare (once, 1);
    twice.setThreshold (-30.0f);
    once.setThreshold (-30.0f);

    for (int i = 0; i < 4 * 13230; ++i)
    {
        // The change falls on the first drop in level, when the envelope is high and about to
        // release, so the rest of the run covers release, attack and release again under the new
        // setting.
        if (i == 13230)
        {
            c.first (twice);
            c.last (twice);
            c.last (once);
        }

        auto l1 = programme<float> (i), r1 = 0.5f * l1;
        // The copies must be taken before either compressor runs, because processing overwrites
        // its samples.
        auto l2 = l1, r2 = r1;
        twice.processStereo (&l1, &r1, 0.0f);
        once.processStereo (&l2, &r2, 0.0f);
        ASSERT_EQ (l1, l2) << c.name << " at " << i;
        ASSERT_EQ (r1, r2) << c.name << " at " << i;
    }
}

// The rows also cover selecting the same mode twice and the out-of-range modes 6 and -1, which
// must leave nothing behind for the valid call that follows.
INSTANTIATE_TEST_SUITE_P (Setters, LastSetterWinsTest, ::testing::Values (
    SetterCase { "inputGain",   [] (auto& s) { s.setInputGainDb (12.0f); },  [] (auto& s) { s.setInputGainDb (-10.0f); } },
    SetterCase { "outputGain",  [] (auto& s) { s.setOutputGainDb (-24.0f); }, [] (auto& s) { s.setOutputGainDb (3.0f); } },
    SetterCase { "threshold",   [] (auto& s) { s.setThreshold (0.0f); },      [] (auto& s) { s.setThreshold (-12.0f); } },
    SetterCase { "knee",        [] (auto& s) { s.setKnee (100.0f); },         [] (auto& s) { s.setKnee (20.0f); } },
    SetterCase { "modeToPd",    [] (auto& s) { s.setTimeConstant (0); },      [] (auto& s) { s.setTimeConstant (4); } },
    SetterCase { "samePdMode",  [] (auto& s) { s.setTimeConstant (5); },      [] (auto& s) { s.setTimeConstant (5); } },
    SetterCase { "pdToFixed",   [] (auto& s) { s.setTimeConstant (5); },      [] (auto& s) { s.setTimeConstant (3); } },
    SetterCase { "modeAbove",   [] (auto& s) { s.setTimeConstant (6); },      [] (auto& s) { s.setTimeConstant (2); } },
    SetterCase { "modeBelow",   [] (auto& s) { s.setTimeConstant (-1); },     [] (auto& s) { s.setTimeConstant (4); } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (StereoCompressorTest, OutOfRangeModeKeepsTheCurrentMode)
{
    for (const auto bad : { -1, 6, 100 })
    {
        StereoCompressor compressor;
        prepare (compressor, 5);
        compressor.setTimeConstant (bad);
        const auto& engine = compressor.getEngine();
        // Programme dependence, the 25000 ms slow release and the 0.2 ms attack together belong to
        // mode 5 alone, so they show that no other mode was taken up.
        EXPECT_TRUE (engine.programDependent) << bad;
        EXPECT_EQ (engine.slowReleaseMs, 25000.0f) << bad;
        EXPECT_EQ (engine.envelope.getAttackMs(), 0.2f) << bad;
    }
}

TEST (StereoCompressorTest, DetectorMeasuresTheLevelOfWhatItHears)
{
    struct Case { const char* name; bool mono; float left; float right; float levelDb; };

    // The stereo rows show that the level is the mean of the absolute values: 0.1 and -0.1 don't
    // cancel and give -20 dB, while 0.1 and 0 give 0.05, which is -26.02 dB.
    for (const auto& c : { Case { "mono",          true,  0.1f, 0.0f,  -20.0f },
                           Case { "stereo equal",  false, 0.1f, -0.1f, -20.0f },
                           Case { "stereo one",    false, 0.1f, 0.0f,  -26.0206f } })
    {
        StereoCompressor compressor;
        prepare (compressor, 0);
        compressor.setThreshold (-40.0f);
        // An amount of 0 still leaves 3 dB of knee on either side of -40, but all the levels used
        // lie well above it, on the straight part.
        compressor.setKnee (0.0f);

        for (int i = 0; i < 22050; ++i)
        {
            auto left = c.left, right = c.right;
            if (c.mono)
                compressor.processMono (&left, 0.0f);
            else
                compressor.processStereo (&left, &right, 0.0f);
        }

        // At 6:1 the excess over -40 dB is reduced by 5/6 of itself: 20 dB over gives 16.67 dB,
        // and 13.98 dB over gives 11.65 dB.
        EXPECT_NEAR (-compressor.getGainDb(), (c.levelDb + 40.0f) * (1.0f - 1.0f / 6.0f), 0.01) << c.name;
    }
}

TEST (StereoCompressorTest, UnlinkedStereoAdvancesEverythingTwicePerFrame)
{
    auto framesToSettleInputGain = [] (bool unlinked)
    {
        StereoCompressor compressor;
        prepare (compressor, 0);
        compressor.setInputGainDb (-20.0f);

        // The loop has no upper limit; it ends because the smoothed input gain falls steadily from
        // 1 towards 0.1.
        for (int frame = 1;; ++frame)
        {
            auto left = 0.5f, right = 0.05f;
            if (unlinked)
            {
                compressor.processMono (&left, 0.0f);
                compressor.processMono (&right, 0.0f);
            }
            else
            {
                compressor.processStereo (&left, &right, 0.0f);
            }

            // The gain travels 0.9, from 1 to 0.1, so 0.1 + 0.009 marks the point where 99 % of
            // the way is done.
            if (compressor.getEngine().inputGainSmoother.getCurrent() <= 0.1f + 0.009f)
                return frame;
        }
    };

    const auto linked = framesToSettleInputGain (false);
    const auto unlinked = framesToSettleInputGain (true);
    EXPECT_NEAR (linked, 883, 2);
    // Two mono calls per frame step the smoother twice, so it needs half the frames, rounded up
    // since the crossing may fall on either call.
    EXPECT_NEAR (unlinked, (linked + 1) / 2, 1);
}

TEST (StereoCompressorTest, UnlinkedChannelsGetTheirOwnGainAgainstOneEnvelope)
{
    for (const auto unlinked : { false, true })
    {
        StereoCompressor compressor;
        prepare (compressor, 0);
        compressor.setThreshold (-40.0f);

        float leftGainDb = 0.0f, left = 0.0f, right = 0.0f;
        for (int i = 0; i < 22050; ++i)
        {
            left = 0.5f;
            right = 0.05f;
            if (unlinked)
            {
                compressor.processMono (&left, 0.0f);
                // The gain has to be read between the two calls, because the second one replaces
                // it.
                leftGainDb = compressor.getGainDb();
                compressor.processMono (&right, 0.0f);
            }
            else
            {
                compressor.processStereo (&left, &right, 0.0f);
            }
        }

        const auto rightGainDb = compressor.getGainDb();
        // Alone, a steady 0.05 at -26.02 dB would be reduced by just 11.65 dB. More than 20 dB
        // shows that the quiet right channel is held down by the envelope that the loud left
        // channel drives.
        EXPECT_LT (rightGainDb, -20.0f);
        EXPECT_EQ (right, 0.05f * std::pow (10.0f, rightGainDb / 20.0f)) << unlinked;

        if (unlinked)
        {
            // The envelope releases a little during each right call, so the right channel gets
            // slightly less reduction than the left one just before it.
            EXPECT_GT (rightGainDb, leftGainDb);
            EXPECT_EQ (left, 0.5f * std::pow (10.0f, leftGainDb / 20.0f));
        }
        else
        {
            // Linked channels share one gain, so the ratio of output to input is the same for
            // both, although their levels are 20 dB apart.
            EXPECT_FLOAT_EQ (left / 0.5f, right / 0.05f);
        }
    }
}

TEST (StereoCompressorTest, SilentExternalKeyReleasesToUnityWhateverTheChannelsCarry)
{
    StereoCompressor compressor;
    prepare (compressor, 0);
    compressor.setThreshold (-20.0f);

    for (int i = 0; i < 4410; ++i)
    {
        auto left = 1.0f, right = 1.0f;
        compressor.processStereo (&left, &right, 1.0f);
    }
    // Without real reduction at this point the release below would have nothing to show.
    ASSERT_LT (compressor.getGainDb(), -10.0f);

    compressor.setExternalKey (true);
    float last = compressor.getGainDb();
    float left = 0.0f;
    // Three seconds are ten times the 300 ms release of mode 0. The channels stay at full scale
    // throughout, so the gain could not return to unity if they were still measured.
    for (int i = 0; i < 3 * 44100; ++i)
    {
        left = 1.0f;
        auto right = 1.0f;
        compressor.processStereo (&left, &right, 0.0f);
        ASSERT_GE (compressor.getGainDb(), last) << i;
        last = compressor.getGainDb();
    }

    EXPECT_GT (last, -1.0e-3f);
    EXPECT_LE (last, 0.0f);
    EXPECT_NEAR (left, 1.0f, 1.0e-4f);
}

TEST (StereoCompressorTest, ExternalKeyIsHeardThroughTheKeyGain)
{
    for (const auto keyOn : { false, true })
    {
        StereoCompressor compressor;
        prepare (compressor, 0);
        compressor.setThreshold (-40.0f);
        compressor.setKnee (0.0f);
        compressor.setInputGainDb (-10.0f);
        // With the key on, its 1.0 passes the -10 dB key gain and lies 30 dB over the threshold,
        // giving 25 dB of reduction. With it off, the input gain takes the channels from -40 to
        // -50 dB, below the lower knee bound of -43, so none is left.
        compressor.setExternalKey (keyOn);

        for (int i = 0; i < 22050; ++i)
        {
            auto left = 0.01f, right = 0.01f;    // -40 dB: no reduction from the channels
            compressor.processStereo (&left, &right, 1.0f);
        }

        const auto expectedDb = keyOn ? (-10.0f + 40.0f) * (5.0f / 6.0f) : 0.0f;
        EXPECT_NEAR (-compressor.getGainDb(), expectedDb, 0.01) << keyOn;
    }
}

TEST (StereoCompressorTest, GainIsZeroBeforeTheFirstSampleAndNeverPositive)
{
    for (int mode = 0; mode < 6; ++mode)
    {
        StereoCompressor compressor;
        prepare (compressor, mode);
        compressor.setThreshold (-30.0f);
        compressor.setInputGainDb (6.0f);
        EXPECT_EQ (compressor.getGainDb(), 0.0f);

        // Three stretches end on a loud one, so the last gain must show reduction; the check after
        // the loop keeps a compressor that does nothing from passing.
        for (int i = 0; i < 3 * 13230; ++i)
        {
            auto left = programme<float> (i), right = -left;
            compressor.processStereo (&left, &right, 0.0f);
            ASSERT_LE (compressor.getGainDb(), 0.0f) << mode << " at " << i;
        }
        EXPECT_LT (compressor.getGainDb(), -1.0f) << mode;
    }
}

TEST (StereoCompressorTest, ProcessingAndSettersNeverAllocate)
{
    StereoCompressor compressor;
    prepare (compressor, 5);
    // The counter is created after construction and prepare, so the test makes no claim about
    // allocations there.
    AllocationCounter counter;

    for (int block = 0; block < 20; ++block)
    {
        compressor.setInputGainDb (float (block % 5));
        compressor.setOutputGainDb (-1.0f);
        compressor.setThreshold (-20.0f);
        compressor.setKnee (30.0f);
        // Cycling through all six modes while the key toggles makes the sample loop run under
        // every mode, the programme-dependent ones included.
        compressor.setTimeConstant (block % 6);
        compressor.setExternalKey (block % 2 == 0);

        for (int i = 0; i < 256; ++i)
        {
            auto left = programme<float> (block * 256 + i), right = left;
            compressor.processStereo (&left, &right, left);
            compressor.processMono (&right, left);
        }
        compressor.getGainDb();
    }

    EXPECT_EQ (counter.count(), 0u);
}

TEST (StereoCompressorDoubleTest, AgreesWithTheFloatCompressorToFloatPrecision)
{
    for (const auto mode : { 0, 2, 4, 5 })
    {
        StereoCompressor single;
        StereoCompressorDouble twice;

        // Both through their interfaces, which take the rate as a float.
        CompressorInterface& singleInterface = single;
        CompressorInterfaceDouble& doubleInterface = twice;
        singleInterface.prepare (48000.0f);
        doubleInterface.prepare (48000.0f);

        single.setTimeConstant (mode);
        twice.setTimeConstant (mode);
        // The threshold is left at its initial 0 dB, so the input gain of 18 dB is what pushes the
        // tone well into compression.
        single.setInputGainDb (18.0f);
        twice.setInputGainDb (18.0);
        single.setOutputGainDb (-3.0f);
        twice.setOutputGainDb (-3.0);

        float maxGainDifferenceDb = 0.0f;
        double mostReductionDb = 0.0;
        double worst = 0.0;
        for (int i = 0; i < 4 * 13230; ++i)
        {
            auto l = programme<float> (i), r = 0.7f * l;
            auto ld = double (l), rd = double (r);

            // Alternating stereo and mono calls takes both paths over the same shared state, so a
            // difference in either one would carry into the other.
            if (i % 2 == 0)
            {
                single.processStereo (&l, &r, 0.0f);
                twice.processStereo (&ld, &rd, 0.0);
            }
            else
            {
                single.processMono (&l, 0.0f);
                twice.processMono (&ld, 0.0);
            }

            // Relative difference, with a floor for samples near zero.
            worst = std::max (worst, std::abs (l - ld) / (1.0e-3 + std::abs (ld)));
            maxGainDifferenceDb = std::max (maxGainDifferenceDb,
                                            std::abs (single.getGainDb() - float (twice.getEngine().gainDb)));
            mostReductionDb = std::max (mostReductionDb, -twice.getEngine().gainDb);
        }

        // One-pole glides with second-long times gather float rounding, so
        // the two agree to a few hundredths of a percent, not to the last bit;
        // that they differ at all shows the double one computes in double.
        EXPECT_LT (maxGainDifferenceDb, 5.0e-3f) << mode;
        EXPECT_LT (worst, 5.0e-4) << mode;
        EXPECT_GT (worst, 0.0) << mode;
        // Agreement would mean little if both merely passed the signal on, so real reduction is
        // required as well.
        EXPECT_GT (mostReductionDb, 6.0) << mode;
        EXPECT_EQ (twice.getEngine().kneeWidthDb, 24.0);
        EXPECT_EQ (twice.getEngine().thresholdDb, 0.0);
    }
}
} // namespace
