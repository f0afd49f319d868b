/*
 * Checks how knob and switch values turn into the choices and curves the chain works with, without
 * processing an audio block. BlockParameters is first filled by hand and asked for its derived
 * values, then read from a real processor's state. The bias stage is held against its formula, its
 * ramp is stepped one sample at a time through a change and a switch-off, and the needle curve is
 * sampled at known gains.
 */
#include "BiasDriveRamp.h"
#include "BiasStage.h"
#include "BlockParameters.h"
#include "VevozirivAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (ReleaseKnob, SelectsTheTimeConstantOfItsPosition)
{
    // The modes do not rise with the knob: positions 3 and 4 give 4 and 5, while 5 and 6 give 2
    // and 3. A value between positions, such as 2.5, is not rounded but gives -1.
    const struct { float knob; int mode; } cases[] = {
        { 1.0f, 0 }, { 2.0f, 1 }, { 3.0f, 4 }, { 4.0f, 5 }, { 5.0f, 2 }, { 6.0f, 3 },
        // No position: the compressor keeps its mode.
        { 0.0f, -1 }, { 2.5f, -1 }, { 7.0f, -1 },
    };

    for (const auto& c : cases)
    {
        BlockParameters p;
        p.release = c.knob;
        EXPECT_EQ (p.timeConstantIndex(), c.mode) << "release " << c.knob;
    }
}

TEST (TypeSwitches, SelectInTheOrderABC)
{
    // The first switch that is on wins, so B and C together give 1, and all three give 0. With
    // none on, the answer is -1 and not a default type.
    const struct { bool a, b, c; int type; } cases[] = {
        { true, false, false, 0 }, { false, true, false, 1 }, { false, false, true, 2 },
        { true, false, true, 0 },  { false, true, true, 1 },  { true, true, true, 0 },
        { false, false, false, -1 },
    };

    for (const auto& c : cases)
    {
        BlockParameters p;
        p.typeA = c.a;
        p.typeB = c.b;
        p.typeC = c.c;
        p.typeO = true; // plays no part in the selection
        EXPECT_EQ (p.selectedType(), c.type) << c.a << c.b << c.c;
    }
}

TEST (OversamplingChoice, RoundsToTheStageCount)
{
    // The 2.6 case tells rounding from truncation, which would give 2.
    const struct { float os; int stages; } cases[] = { { 0.0f, 0 }, { 1.0f, 1 }, { 2.0f, 2 }, { 3.0f, 3 }, { 2.6f, 3 } };

    for (const auto& c : cases)
    {
        BlockParameters p;
        p.os = c.os;
        EXPECT_EQ (p.oversamplingIndex(), c.stages) << "os " << c.os;
    }
}

TEST (MixKnob, SplitsBetweenWetAndDryAndIsNeverWhollyDry)
{
    // The two gains add up to 1. At the lowest setting tested, 1 percent, the wet part is still
    // 0.01.
    const struct { float mix, wet, dry; } cases[] = { { 100.0f, 1.0f, 0.0f }, { 50.0f, 0.5f, 0.5f }, { 1.0f, 0.01f, 0.99f } };

    for (const auto& c : cases)
    {
        BlockParameters p;
        p.mix = c.mix;
        EXPECT_FLOAT_EQ (p.wetGain(), c.wet) << "mix " << c.mix;
        EXPECT_FLOAT_EQ (p.dryGain(), c.dry) << "mix " << c.mix;
    }
}

TEST (SidechainFilters, RunOnlyStrictlyInsideTheirLimits)
{
    // Each filter is switched out at one end of its range only: the last case has the high-pass at
    // 20000 Hz, and it still counts as active.
    const struct { float lowPass, highPass; bool lowActive, highActive; } cases[] = {
        { 20000.0f, 20.0f, false, false },
        { 19999.9f, 20.1f, true, true },
        { 1000.0f, 20000.0f, true, true },
    };

    for (const auto& c : cases)
    {
        BlockParameters p;
        p.lowPassHz = c.lowPass;
        p.highPassHz = c.highPass;
        EXPECT_EQ (p.lowPassActive(), c.lowActive) << c.lowPass;
        EXPECT_EQ (p.highPassActive(), c.highActive) << c.highPass;
    }
}

TEST (BlockParametersRead, TakesEveryValueFromItsParameter)
{
    VevozirivAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    const struct { const char* id; float value; } settings[] = {
        { "os", 2.0f }, { "typeAbutton", 0.0f }, { "typeBbutton", 1.0f }, { "typeCbutton", 1.0f },
        { "typeObutton", 1.0f }, { "powerPower", 0.0f }, { "stereolockPower", 0.0f }, { "sidechainPower", 1.0f },
        { "biasKnob", 0.25f }, { "lpfKnob", 5000.0f }, { "hpfKnob", 300.0f }, { "inputGainKnob", -3.0f },
        { "outputGainKnob", 4.0f }, { "compKnob", 12.0f }, { "sidegainKnob", 2.0f }, { "kneeKnob", 70.0f },
        { "releaseKnob", 4.0f }, { "mixKnob", 60.0f },
    };

    for (const auto& s : settings)
    {
        auto* parameter = state.getParameter (s.id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (s.value));
    }

    // Read once after all the parameters are set; p is a snapshot, compared below with the live
    // raw values. Those are used instead of the literals above because a parameter's range may
    // round what was set.
    const auto p = BlockParameters::read (state);
    const auto raw = [&] (const char* id) { return state.getRawParameterValue (id)->load(); };

    EXPECT_EQ (p.os, raw ("os"));
    EXPECT_EQ (p.typeA, false);
    EXPECT_EQ (p.typeB, true);
    EXPECT_EQ (p.typeC, true);
    EXPECT_EQ (p.typeO, true);
    EXPECT_EQ (p.power, false);
    EXPECT_EQ (p.stereoLink, false);
    EXPECT_EQ (p.sidechain, true);
    EXPECT_EQ (p.bias, raw ("biasKnob"));
    EXPECT_EQ (p.lowPassHz, raw ("lpfKnob"));
    EXPECT_EQ (p.highPassHz, raw ("hpfKnob"));
    EXPECT_EQ (p.inputGainDb, raw ("inputGainKnob"));
    EXPECT_EQ (p.outputGainDb, raw ("outputGainKnob"));
    EXPECT_EQ (p.comp, raw ("compKnob"));
    EXPECT_EQ (p.sideGain, raw ("sidegainKnob"));
    EXPECT_EQ (p.knee, raw ("kneeKnob"));
    EXPECT_EQ (p.release, raw ("releaseKnob"));
    EXPECT_EQ (p.mix, raw ("mixKnob"));
    // Ties one value to the number that was asked for: had the settings never arrived, comparing
    // p.mix with the raw value alone would still pass.
    EXPECT_NEAR (p.mix, 60.0f, 0.01f);
}

//==============================================================================
TEST (BiasStage, IsOffUpToAKnobOfOneTenth)
{
    const struct { float knob; bool active; } cases[] = {
        { 0.0f, false }, { 0.05f, false }, { 0.1f, false }, { 0.10001f, true }, { 0.9f, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (BiasStage::forKnob (c.knob).isActive(), c.active) << "bias " << c.knob;

    // The drive is the knob plus 0.9, so it is exactly 1 at the boundary and grows from there
    // without a jump.
    EXPECT_EQ (BiasStage::forKnob (0.1f).getDrive(), 1.0f);
}

TEST (BiasStage, SmallSignalGainAndCeilingFollowTheDrive)
{
    for (const auto knob : { 0.10001f, 0.5f, 0.9f })
    {
        const auto stage = BiasStage::forKnob (knob);
        const double drive = static_cast<double> (knob) + 0.9;
        // The two expected figures are the slope at zero and the limit of level * 2/pi * atan
        // (drive * x). For knob 0.9 the drive is 1.8, the level about 1.287 and the slope about
        // 1.475.
        const auto level = std::exp (1.0 / (2.2 * drive));
        const auto smallSignalGain = 2.0 / juce::MathConstants<double>::pi * drive * level;

        // The input of 1e-4 is small enough for the curve to be a straight line, and -1e6 large
        // enough to reach the ceiling, checked on the negative side.
        EXPECT_NEAR (stage.process (1.0e-4f) / 1.0e-4f, smallSignalGain, 1.0e-4) << "bias " << knob;
        EXPECT_NEAR (stage.process (-1.0e6f), -level, 1.0e-5) << "bias " << knob;
    }

    // Just above the boundary the gain is barely above unity; at the top of
    // the knob's travel it is about 1.48.
    const auto justOn = BiasStage::forKnob (0.10001f).process (1.0e-4f) / 1.0e-4f;
    EXPECT_GT (justOn, 1.0f);
    EXPECT_LT (justOn, 1.01f);
    EXPECT_NEAR (BiasStage::forKnob (0.9f).process (1.0e-4f) / 1.0e-4f, 1.48f, 0.005f);
}

TEST (BiasDriveRamp, MovesTheDriveEvenlyToTheNewSettingAndLandsOnItExactly)
{
    constexpr double rampRate = 96000.0;
    const auto length = static_cast<int> (rampRate * BiasDriveRamp::rampSeconds);
    BiasDriveRamp ramp;
    ramp.prepare (rampRate);
    // jumpToKnob takes effect at once, without a ramp, so isNeeded() answers for the new knob
    // straight away.
    ramp.jumpToKnob (0.05f);
    EXPECT_FALSE (ramp.isNeeded());
    ramp.jumpToKnob (0.5f);
    EXPECT_TRUE (ramp.isNeeded());

    ramp.setKnob (0.6f);
    const auto from = BiasStage::forKnob (0.5f), to = BiasStage::forKnob (0.6f);
    auto previous = from.getDrive();

    // Checks steps 1 to length - 1, between drives of 1.4 and 1.5. The stage is on at both ends,
    // so its weight stays at 1 and the drive alone moves.
    for (int i = 1; i < length; ++i)
    {
        const auto step = ramp.next();
        const auto expectedDrive = from.getDrive() + (to.getDrive() - from.getDrive()) * (float) i / (float) length;
        ASSERT_NEAR (step.stage.getDrive(), expectedDrive, 1.0e-4f) << i;
        ASSERT_GT (step.stage.getDrive(), previous) << i;
        ASSERT_EQ (step.weight, 1.0f) << i;
        previous = step.stage.getDrive();
    }

    // The first of these calls is step number length, which must hit the target exactly; the
    // others show that the ramp then stays there.
    for (int i = 0; i < 3; ++i)
    {
        const auto step = ramp.next();
        EXPECT_EQ (step.stage.getDrive(), to.getDrive());
        EXPECT_EQ (step.process (0.3f), to.process (0.3f));
    }

    // Down to a knob that switches the stage off: the drive stops at 1 while
    // the stage fades out, and it is needed until the ramp ends.
    ramp.setKnob (0.0f);
    auto previousOutput = to.process (0.3f);

    for (int i = 1; i < length; ++i)
    {
        // Asked before next(), so the stage still counts as needed ahead of the very last step.
        ASSERT_TRUE (ramp.isNeeded()) << i;
        const auto step = ramp.next();
        ASSERT_GE (step.stage.getDrive(), 1.0f) << i;
        ASSERT_NEAR (step.weight, 1.0f - (float) i / (float) length, 1.0e-4f) << i;
        // Bounds the change from one sample to the next, which is what keeps the switch-off free
        // of clicks.
        ASSERT_LT (std::abs (step.process (0.3f) - previousOutput), 1.0e-3f) << i;
        previousOutput = step.process (0.3f);
    }

    // The final step has weight 0 and returns the input bit for bit, so the stage can be left out
    // afterwards without a jump.
    EXPECT_EQ (ramp.next().process (0.3f), 0.3f);
    EXPECT_FALSE (ramp.isNeeded());
}

//==============================================================================
TEST (VuNeedleCurve, PlacesTheNeedleForTheCompressorsGain)
{
    const struct { float gainDb, vu; } cases[] = {
        { 0.0f, 0.656f }, { -2.0f, 0.472f }, { -6.0f, 0.254f }, { -10.0f, 0.142f }, { -20.0f, 0.035f },
    };

    // The curve takes a linear gain, lowered here by 2.9 dB: a compressor gain of 0 dB goes in as
    // about 0.716 and puts the needle at 0.656.
    for (const auto& c : cases)
        EXPECT_NEAR (VevozirivAudioProcessor::vuNeedleCurve (std::pow (10.0, (c.gainDb - 2.9) / 20.0)), c.vu, 0.0006)
            << "gain " << c.gainDb << " dB";
}

TEST (VuNeedleCurve, ApproachesItsConstantTermAndIsClampedToTheScale)
{
    // At zero gain every other term of the polynomial vanishes, so the constant can be compared
    // exactly.
    EXPECT_EQ (VevozirivAudioProcessor::vuNeedleCurve (0.0), 0.000265126f);
    EXPECT_NEAR (VevozirivAudioProcessor::vuNeedleCurve (std::pow (10.0, (-90.0 - 2.9) / 20.0)), 0.000265126f, 1.0e-5f);
    EXPECT_EQ (VevozirivAudioProcessor::vuNeedleCurve (1.1), 1.0f);  // the polynomial peaks above 1 here
    EXPECT_EQ (VevozirivAudioProcessor::vuNeedleCurve (1.5), 0.0f);  // and falls below 0 here
}
