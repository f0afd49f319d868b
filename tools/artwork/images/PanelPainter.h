#pragma once

#include "ArtworkFont.h"
#include "ControlLayout.h"

/** Paints the editor background: a brushed front plate between rack ears,
    with every control's legend, scale and mounting at its design rectangle.
    The controls draw themselves over it and carry no text of their own. */
class PanelPainter
{
public:
    explicit PanelPainter (const ArtworkFont& font);

    juce::Image render() const;

private:
    juce::Image renderPlate() const;
    void paintSections (juce::Graphics&) const;
    void paintEars (juce::Graphics&) const;
    void paintHeader (juce::Graphics&) const;
    void paintKnobScale (juce::Graphics&, const KnobControl&) const;
    void paintSwitchLegends (juce::Graphics&) const;
    void paintMeterMounts (juce::Graphics&) const;
    void paintPresetBar (juce::Graphics&) const;

    void paintRecess (juce::Graphics&, juce::Rectangle<float> area, float corner, float depth) const;
    void paintWindow (juce::Graphics&, juce::Rectangle<float> area) const;
    void paintLegend (juce::Graphics&, const juce::String& text, juce::Rectangle<float> area, float height,
                      juce::Colour colour, juce::Justification justification = juce::Justification::centred,
                      float kerning = 0.08f) const;

    const ArtworkFont& font;
};
