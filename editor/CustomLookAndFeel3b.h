#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The output gain knob: 129 frames of 299 x 293, stepped linearly. */
class CustomLookAndFeel3b : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel3b();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel3b)
};
