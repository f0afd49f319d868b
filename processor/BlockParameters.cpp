/*
 * Copies the parameters' raw floats into one plain object, then answers questions from that copy
 * alone. Since the derived methods look only at the fields, their answers agree with each other
 * for as long as the object is kept.
 */
#include "BlockParameters.h"

namespace
{
// The ID must be one that the layout declares: for an unknown one JUCE returns a null pointer,
// which is dereferenced here.
float rawValue (juce::AudioProcessorValueTreeState& state, const char* id) noexcept
{
    return state.getRawParameterValue (id)->load();
}

bool isOn (float rawValue) noexcept { return rawValue != 0.0f; }
} // namespace

BlockParameters BlockParameters::read (juce::AudioProcessorValueTreeState& state) noexcept
{
    BlockParameters p;

    // One look-up and one read per parameter and block, in a fixed order.
    p.os           = rawValue (state, "os");
    p.typeA        = isOn (rawValue (state, "typeAbutton"));
    p.typeB        = isOn (rawValue (state, "typeBbutton"));
    p.typeC        = isOn (rawValue (state, "typeCbutton"));
    p.typeO        = isOn (rawValue (state, "typeObutton"));
    p.power        = isOn (rawValue (state, "powerPower"));
    p.stereoLink   = isOn (rawValue (state, "stereolockPower"));
    p.sidechain    = isOn (rawValue (state, "sidechainPower"));
    p.bias         = rawValue (state, "biasKnob");
    p.lowPassHz    = rawValue (state, "lpfKnob");
    p.highPassHz   = rawValue (state, "hpfKnob");
    p.inputGainDb  = rawValue (state, "inputGainKnob");
    p.outputGainDb = rawValue (state, "outputGainKnob");
    p.comp         = rawValue (state, "compKnob");
    p.sideGain     = rawValue (state, "sidegainKnob");
    p.knee         = rawValue (state, "kneeKnob");
    p.release      = rawValue (state, "releaseKnob");
    p.mix          = rawValue (state, "mixKnob");

    return p;
}

int BlockParameters::oversamplingIndex() const noexcept { return juce::roundToInt (os); }

int BlockParameters::selectedType() const noexcept
{
    // With A and C both on, A wins and the result is 0. Type O plays no part in this choice.
    if (typeA) return 0;
    if (typeB) return 1;
    if (typeC) return 2;
    return -1;
}

int BlockParameters::timeConstantIndex() const noexcept
{
    // The knob runs from fast to slow; the two programme-dependent modes sit
    // in the middle of its travel, not at the end of the compressor's table.
    constexpr int modeForPosition[] = { 0, 1, 4, 5, 2, 3 };

    // The exact comparison works because the parameter's interval of 1 keeps it on whole numbers.
    // Position 3 gives mode 4; a value such as 2.5 would match nothing and give -1.
    for (int position = 1; position <= 6; ++position)
        if (release == static_cast<float> (position))
            return modeForPosition[position - 1];

    return -1;
}

// The two gains add up to 1: a mix of 25 gives 0.25 wet and 0.75 dry.
float BlockParameters::wetGain() const noexcept { return mix / 100.0f; }
float BlockParameters::dryGain() const noexcept { return 1.0f - wetGain(); }

// At exactly 20000 Hz and 20 Hz, the parameters' defaults, both filters are out.
bool BlockParameters::lowPassActive() const noexcept { return lowPassHz < 20000.0f; }
bool BlockParameters::highPassActive() const noexcept { return highPassHz > 20.0f; }
