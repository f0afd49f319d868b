#pragma once

#include <JuceHeader.h>

/** Drawing of the image buttons' strips: two frames of equal height stacked
    vertically, the normal look on top. The frame height is half the image
    height rounded down, so the last row of an odd-height strip never shows. */
struct TwoFrameStrip
{
    /** Stretches the top frame, or the bottom one when secondFrame is set, over
        the destination. A null image draws nothing. */
    static void draw (juce::Graphics&, const juce::Image& strip, bool secondFrame,
                      juce::Rectangle<int> destination);
};
