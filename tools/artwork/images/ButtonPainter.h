#pragma once

#include <JuceHeader.h>
#include <functional>

/** Paints the two-frame button strips: frame 0 released or off, frame 1
    pressed or lit. Every button shares the panel's top light and the amber
    of the knob rings. */
class ButtonPainter
{
public:
    enum class PresetSymbol { save, remove, previous, next };

    /** Square illuminated push switch of the type selector. */
    static juce::Image typeSwitch (int frameWidth, int frameHeight);
    /** Round red power lamp. */
    static juce::Image powerLamp (int frameWidth, int frameHeight);
    /** Bat-handle toggle: lever down when off, up when on. */
    static juce::Image toggleSwitch (int frameWidth, int frameHeight);
    /** Large round push switch with a light-pipe ring. */
    static juce::Image ringSwitch (int frameWidth, int frameHeight);
    /** Small rubber key with a symbol; the strip may hold spare rows below the frames. */
    static juce::Image presetKey (PresetSymbol symbol, int frameWidth, int frameHeight, int imageHeight);

private:
    using FramePainter = std::function<void (juce::Graphics&, juce::Rectangle<float> frame, bool on)>;

    static juce::Image twoFrames (int frameWidth, int frameHeight, int imageHeight, const FramePainter& paint);
    static void paintSoftShadow (juce::Graphics&, const juce::Path& shape, juce::Point<float> offset, float spread, float opacity);
    static void paintMetalDisc (juce::Graphics&, juce::Rectangle<float> bounds, float shadowDepth, float shadowOpacity);
    static void paintGlow (juce::Graphics&, juce::Point<float> centre, float radius, juce::Colour colour, float opacity);
    static juce::Path symbolPath (PresetSymbol symbol, juce::Point<float> centre, float size);
};
