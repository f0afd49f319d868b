/*
 * Picks one half of a strip as the source rectangle and stretches it over the destination.
 */
#include "TwoFrameStrip.h"

void TwoFrameStrip::draw (juce::Graphics& g, const juce::Image& strip, bool secondFrame,
                          juce::Rectangle<int> destination)
{
    if (! strip.isValid())
        return;

    // For 111 rows this is 55, so the bottom frame starts at row 55.
    const auto frameHeight = strip.getHeight() / 2;

    g.drawImage (strip,
                 destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 0, secondFrame ? frameHeight : 0, strip.getWidth(), frameHeight,
                 false);
}
