#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The input gain knob: 129 frames of 299 x 293, stepped linearly. */
class CustomLookAndFeel3a : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel3a();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel3a)
};
