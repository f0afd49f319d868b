/*
 * Builds the parameter set that the processor's state tree is created from. Two constant tables
 * describe the float and switch parameters, one helper for each table turns a row into a JUCE
 * parameter, and generateLayout() adds them table by table, with the oversampling choice last.
 */
#include "VevozirivAudioProcessor.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

// One row of the float table; the values are in the parameter's own units, not normalised to 0..1.
struct FloatParameterSpec
{
    const char* id;
    const char* name;
    // A skew below 1 gives the low end more of the knob's travel: with 0.22 over 20 to 20000, the
    // middle of the knob is about 876 rather than 10010. The interval is the grid that values snap
    // to; the release knob's 1 keeps it on the whole positions that
    // BlockParameters::timeConstantIndex() compares against.
    float start, end, interval, skew, defaultValue;
};

// Hosts see the parameters in this order, and stored states refer to them by
// these IDs: neither may ever change.
constexpr FloatParameterSpec floatParameters[] = {
    { "biasKnob",       "Bias Knob",        0.0f,   0.9f,     0.00001f, 1.0f,  0.0f },
    { "compKnob",       "Comp Knob",        -10.0f, 60.0f,    0.001f,   1.0f,  0.0f },
    // Declared below its range on purpose: JUCE clamps it, so it starts at 1.
    { "sidegainKnob",   "Sidegain Knob",    1.0f,   4.0f,     0.001f,   1.0f,  0.0f },
    { "kneeKnob",       "Knee Knob",        0.0f,   100.0f,   0.001f,   1.0f,  0.0f },
    { "releaseKnob",    "Release Knob",     1.0f,   6.0f,     1.0f,     1.0f,  1.0f },
    { "mixKnob",        "Mix Knob",         1.0f,   100.0f,   0.1f,     1.0f,  100.0f },
    { "lpfKnob",        "Low Pass Knob",    20.0f,  20000.0f, 0.1f,     0.22f, 20000.0f },
    { "hpfKnob",        "High Pass Knob",   20.0f,  20000.0f, 0.1f,     0.22f, 20.0f },
    { "inputGainKnob",  "Input Gain Knob",  -24.0f, 24.0f,    0.001f,   1.0f,  0.0f },
    { "outputGainKnob", "Output Gain Knob", -24.0f, 24.0f,    0.001f,   1.0f,  0.0f },
};

struct BoolParameterSpec
{
    const char* id;
    const char* name;
    bool defaultValue;
};

// Type A alone starts switched on, so BlockParameters::selectedType() gives 0 for the default
// settings.
constexpr BoolParameterSpec boolParameters[] = {
    { "stereolockPower", "StereoLock",      true },
    { "powerPower",      "Main Power",      true },
    { "sidechainPower",  "Sidechain Power", false },
    { "typeAbutton",     "Type A",          true },
    { "typeBbutton",     "Type B",          false },
    { "typeCbutton",     "Type C",          false },
    { "typeObutton",     "Type O",          false },
};

void addFloatParameter (Layout& layout, const FloatParameterSpec& spec)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { spec.id, 0 }, spec.name,
        juce::NormalisableRange<float> (spec.start, spec.end, spec.interval, spec.skew),
        spec.defaultValue,
        juce::AudioParameterFloatAttributes().withLabel (spec.id)
                                             .withCategory (juce::AudioProcessorParameter::genericParameter)));
}

void addBoolParameter (Layout& layout, const BoolParameterSpec& spec)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { spec.id, 0 }, spec.name, spec.defaultValue,
        juce::AudioParameterBoolAttributes().withLabel (spec.id)));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VevozirivAudioProcessor::generateLayout()
{
    Layout layout;

    // The order of these additions is the order hosts see, so a row put into the middle of a table
    // would move everything behind it.
    for (const auto& spec : floatParameters)
        addFloatParameter (layout, spec);

    for (const auto& spec : boolParameters)
        addBoolParameter (layout, spec);

    // The raw value of a choice is its index in the list, which
    // BlockParameters::oversamplingIndex() rounds back to an integer. Reordering the choices would
    // therefore change what an index means.
    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "os", 0 }, "OverSampling", oversamplingChoices, 0,
        juce::AudioParameterChoiceAttributes().withLabel ("Oversampling Factor")));

    return layout;
}
