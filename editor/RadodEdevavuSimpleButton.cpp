/*
 * Paints by handing the strip to TwoFrameStrip::draw with the pressed state as frame choice,
 * stretched over the button's whole bounds.
 */
#include "RadodEdevavuSimpleButton.h"
#include "TwoFrameStrip.h"

RadodEdevavuSimpleButton::RadodEdevavuSimpleButton (const juce::String& buttonName)
    : juce::Button (buttonName)
{
}

RadodEdevavuSimpleButton::~RadodEdevavuSimpleButton() = default;

void RadodEdevavuSimpleButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    TwoFrameStrip::draw (g, image, shouldDrawButtonAsDown, getLocalBounds());
}
