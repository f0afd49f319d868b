#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The threshold knob: 129 frames of 299 x 293, stepped linearly. */
class CustomLookAndFeel2 : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel2();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel2)
};
