/*
 * Pins down the parameters that hosts see by comparing a new processor with a fixed table of ids,
 * names, ranges and defaults, then checks how values convert and how they are shown as text. Saved
 * sessions and automation rely on these, so a deliberate change to a parameter needs a matching
 * change in the table. Table defaults are in the parameter's own units, while JUCE's
 * getDefaultValue is normalised to 0 to 1.
 */
#include "VevozirivAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Selects which JUCE parameter class is demanded. The range fields are compared only for floating.
enum class Kind { floating, boolean, choice };

struct ExpectedParameter
{
    const char* id;
    const char* name;
    Kind kind;
    // For boolean and choice rows these four only fill the table and are not read.
    float start, end, interval, skew;
    // In the parameter's own units: 0 or 1 for a switch, the index of the choice for "os".
    float rawDefault;
    const char* label;
};

// In the order hosts see them.
const ExpectedParameter expectedParameters[] = {
    { "biasKnob",        "Bias Knob",        Kind::floating, 0.0f,   0.9f,     0.00001f, 1.0f,  0.0f,     "biasKnob" },
    { "compKnob",        "Comp Knob",        Kind::floating, -10.0f, 60.0f,    0.001f,   1.0f,  0.0f,     "compKnob" },
    { "sidegainKnob",    "Sidegain Knob",    Kind::floating, 1.0f,   4.0f,     0.001f,   1.0f,  1.0f,     "sidegainKnob" },
    { "kneeKnob",        "Knee Knob",        Kind::floating, 0.0f,   100.0f,   0.001f,   1.0f,  0.0f,     "kneeKnob" },
    { "releaseKnob",     "Release Knob",     Kind::floating, 1.0f,   6.0f,     1.0f,     1.0f,  1.0f,     "releaseKnob" },
    { "mixKnob",         "Mix Knob",         Kind::floating, 1.0f,   100.0f,   0.1f,     1.0f,  100.0f,   "mixKnob" },
    { "lpfKnob",         "Low Pass Knob",    Kind::floating, 20.0f,  20000.0f, 0.1f,     0.22f, 20000.0f, "lpfKnob" },
    { "hpfKnob",         "High Pass Knob",   Kind::floating, 20.0f,  20000.0f, 0.1f,     0.22f, 20.0f,    "hpfKnob" },
    { "inputGainKnob",   "Input Gain Knob",  Kind::floating, -24.0f, 24.0f,    0.001f,   1.0f,  0.0f,     "inputGainKnob" },
    { "outputGainKnob",  "Output Gain Knob", Kind::floating, -24.0f, 24.0f,    0.001f,   1.0f,  0.0f,     "outputGainKnob" },
    { "stereolockPower", "StereoLock",       Kind::boolean,  0, 1, 1, 1, 1.0f, "stereolockPower" },
    { "powerPower",      "Main Power",       Kind::boolean,  0, 1, 1, 1, 1.0f, "powerPower" },
    { "sidechainPower",  "Sidechain Power",  Kind::boolean,  0, 1, 1, 1, 0.0f, "sidechainPower" },
    { "typeAbutton",     "Type A",           Kind::boolean,  0, 1, 1, 1, 1.0f, "typeAbutton" },
    { "typeBbutton",     "Type B",           Kind::boolean,  0, 1, 1, 1, 0.0f, "typeBbutton" },
    { "typeCbutton",     "Type C",           Kind::boolean,  0, 1, 1, 1, 0.0f, "typeCbutton" },
    { "typeObutton",     "Type O",           Kind::boolean,  0, 1, 1, 1, 0.0f, "typeObutton" },
    { "os",              "OverSampling",     Kind::choice,   0, 3, 1, 1, 0.0f, "Oversampling Factor" },
};

TEST (ParameterLayout, DeclaresTheEighteenParametersInHostOrder)
{
    VevozirivAudioProcessor processor;
    const auto& parameters = processor.getParameters();

    // Stops the test on a mismatch, because the loop indexes the table with the processor's count
    // and would otherwise run past its end.
    ASSERT_EQ (parameters.size(), static_cast<int> (std::size (expectedParameters)));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr) << i;
        SCOPED_TRACE (expected.id);

        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_EQ (parameter->getName (100), expected.name);
        EXPECT_EQ (parameter->getLabel(), expected.label);
        EXPECT_EQ (parameter->getParameterIndex(), i);
        // Snapping to the interval leaves the centre of a +-24 range a hair off 0.
        EXPECT_NEAR (processor.getValueTreeState().getRawParameterValue (expected.id)->load(), expected.rawDefault, 1e-5f);

        switch (expected.kind)
        {
            case Kind::floating:
            {
                auto* p = dynamic_cast<juce::AudioParameterFloat*> (parameter);
                ASSERT_NE (p, nullptr);
                // Exact comparison is right here, as the limits are stored as given and not
                // calculated.
                EXPECT_EQ (p->range.start, expected.start);
                EXPECT_EQ (p->range.end, expected.end);
                EXPECT_EQ (p->range.interval, expected.interval);
                // A skew below 1 gives the low end more travel. With 0.22 on 20 to 20000, the
                // halfway position is 20 + 19980 * 0.5^(1/0.22), about 876 instead of 10010.
                EXPECT_EQ (p->range.skew, expected.skew);
                EXPECT_FALSE (p->range.symmetricSkew);
                EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
                break;
            }
            case Kind::boolean:
                EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (parameter), nullptr);
                break;
            case Kind::choice:
                EXPECT_NE (dynamic_cast<juce::AudioParameterChoice*> (parameter), nullptr);
                break;
        }
    }
}

// On the range 1 to 4 the value 1 normalises to (1 - 1) / (4 - 1) = 0 and converts back to exactly
// 1. Both directions are checked, so neither a shifted range nor a different default would pass.
TEST (ParameterLayout, SidechainGainDefaultLiesAtTheBottomOfItsRange)
{
    VevozirivAudioProcessor processor;
    auto* sidegain = processor.getValueTreeState().getParameter ("sidegainKnob");

    EXPECT_EQ (sidegain->getDefaultValue(), 0.0f);
    EXPECT_EQ (sidegain->convertFrom0to1 (sidegain->getDefaultValue()), 1.0f);
}

TEST (ParameterLayout, ValueTextsAreJucesStandardOnes)
{
    VevozirivAudioProcessor processor;
    auto& state = processor.getValueTreeState();

    // The number of decimals follows the interval: 0.001 gives three, 0.1 gives one and 1 gives
    // none. Halfway on compKnob is -10 + 0.5 * 70 = 25, and releaseKnob at 0.4 is 1 + 0.4 * 5 = 3.
    // For "os", 1.0 is the last of the four choices.
    const struct { const char* id; float normalised; const char* text; } cases[] = {
        { "compKnob", 0.5f, "25.000" },
        { "releaseKnob", 0.4f, "3" },
        { "mixKnob", 1.0f, "100.0" },
        { "powerPower", 1.0f, "On" },
        { "typeBbutton", 0.0f, "Off" },
        { "os", 1.0f, "8x" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (state.getParameter (c.id)->getText (c.normalised, 100), c.text) << c.id;
}
} // namespace
