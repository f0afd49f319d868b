#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The low-pass knob: 134 frames of 110 x 125, with 5 kHz on the middle frame. */
class CustomLookAndFeel2c : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel2c();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel2c)
};
