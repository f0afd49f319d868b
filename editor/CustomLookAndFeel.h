#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The bias knob: 77 frames of 110 x 125, stepped linearly. */
class CustomLookAndFeel : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
