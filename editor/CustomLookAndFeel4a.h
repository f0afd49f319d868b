#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The knee knob: 129 frames of 288 x 288, stepped linearly. */
class CustomLookAndFeel4a : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel4a();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel4a)
};
