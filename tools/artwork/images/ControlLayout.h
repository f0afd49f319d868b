#pragma once

#include "KnobScale.h"

/** A knob filmstrip: its frame size and count and where its cap sits in the
    frame. Large and small knobs are one design drawn at two sizes. */
struct KnobStripSpec
{
    juce::String fileName;
    int frameWidth, frameHeight, numFrames;
    bool large;
    bool bipolar; // the lit ring grows from twelve o'clock instead of the start

    float size() const noexcept { return large ? 1.0f : 0.47f; }
    juce::Point<float> centre() const noexcept;
};

struct KnobControl
{
    enum class LabelPlace { above, below };

    juce::String label;
    juce::Rectangle<int> bounds; // design-space rectangle of the slider
    KnobStripSpec strip;
    KnobScale scale;
    LabelPlace labelPlace;
    juce::String unit {}; // printed small in the gap at the foot of the scale

    juce::Point<float> centre() const noexcept { return bounds.getPosition().toFloat() + strip.centre(); }
};

struct ButtonControl
{
    juce::String fileName;
    juce::Rectangle<int> bounds;
};

/** The editor's design space (2808 x 1258) and every control in it. */
struct ControlLayout
{
    static constexpr int width = 2808;
    static constexpr int height = 1258;

    static std::vector<KnobStripSpec> knobStrips();
    static std::vector<KnobControl> knobs();
    static std::vector<ButtonControl> buttons();

    static juce::Rectangle<int> vuMeter (int index) { return { 480, index == 0 ? 110 : 600, 425, 445 }; }
    static juce::Rectangle<int> presetBox()         { return { 700, 1140, 490, 90 }; }
    static juce::Rectangle<int> oversamplingBox()   { return { 2156, 1162, 100, 60 }; }
};
