#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The release knob: 129 frames of 334 x 306, stepped linearly. */
class CustomLookAndFeel4b : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel4b();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel4b)
};
