#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The side-chain gain knob: 77 frames of 110 x 125, stepped linearly. */
class CustomLookAndFeel2b : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel2b();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel2b)
};
