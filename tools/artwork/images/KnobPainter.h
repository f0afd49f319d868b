#pragma once

#include "ControlLayout.h"

/** Paints one knob filmstrip: a knurled black skirt under a brushed
    aluminium cap with an engraved pointer, inside a light-pipe ring that is
    lit from the knob's origin up to the pointer. Everything that does not
    turn is rendered once and reused for every frame. */
class KnobPainter
{
public:
    explicit KnobPainter (const KnobStripSpec& spec);

    juce::Image renderStrip() const;
    void paintFrame (juce::Graphics& g, int frame) const;

    /** Radius of the middle of the light-pipe ring, and of the pointer notch on the skirt. */
    float getRingRadius() const noexcept { return (ringInner + ringOuter) * 0.5f; }
    float getNotchRadius() const noexcept { return (capRadius + skirtRadius) * 0.5f; }

private:
    juce::Image renderBase() const;
    juce::Image renderCap() const;
    void paintRingLight (juce::Graphics& g, float angle) const;
    void paintKnurls (juce::Graphics& g, float angle) const;
    void paintPointer (juce::Graphics& g, float angle) const;

    KnobStripSpec spec;
    float scale;
    juce::Point<float> centre;
    float ringInner, ringOuter, skirtRadius, capRadius;
    juce::Image base, cap;
};
