#pragma once

#include <JuceHeader.h>

#include <functional>
#include <gtest/gtest.h>

namespace WidgetTestSupport
{
    /** An opaque colour of its own for every frame index up to 215. */
    juce::Colour frameColour (int frame);

    /** The colour of a strip's left-over rows, which no frame uses. */
    juce::Colour leftoverColour();

    /** A strip of solid frames, frame k in frameColour (k), followed by
        leftoverRows rows in leftoverColour(). */
    juce::Image makeStrip (int width, int frameHeight, int frames, int leftoverRows = 0);

    /** A transparent ARGB image of the given size after draw has painted on it. */
    juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw);

    juce::Image renderComponent (juce::Component&);

    /** Every pixel of area holds colour, each channel within tolerance (a
        stretched draw blends a little at its edges). */
    ::testing::AssertionResult allPixelsAre (const juce::Image&, juce::Rectangle<int> area, juce::Colour colour,
                                             int tolerance = 0);

    /** The two areas hold the same pixels. */
    ::testing::AssertionResult samePixels (const juce::Image& a, juce::Rectangle<int> areaA,
                                           const juce::Image& b, juce::Rectangle<int> areaB);

    /** Every pixel outside area is fully transparent. */
    ::testing::AssertionResult transparentOutside (const juce::Image&, juce::Rectangle<int> area);
}
