#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The high-pass knob: 134 frames of 110 x 125, with 1 kHz on the middle frame. */
class CustomLookAndFeel2d : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel2d();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel2d)
};
