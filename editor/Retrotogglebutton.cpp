/*
 * Paints through TwoFrameStrip::draw, with the toggle state choosing the frame; the highlighted
 * and down arguments are ignored.
 */
#include "Retrotogglebutton.h"
#include "TwoFrameStrip.h"

Retrotogglebutton::Retrotogglebutton (const juce::String& buttonName)
    : juce::ToggleButton (buttonName)
{
}

Retrotogglebutton::~Retrotogglebutton() = default;

void Retrotogglebutton::paintButton (juce::Graphics& g, bool, bool)
{
    TwoFrameStrip::draw (g, image, getToggleState(), getLocalBounds());
}
