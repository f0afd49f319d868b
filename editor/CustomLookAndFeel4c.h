#pragma once

#include "FilmstripKnobLookAndFeel.h"

/** The mix knob: 129 frames of 296 x 283, stepped linearly. */
class CustomLookAndFeel4c : public FilmstripKnobLookAndFeel
{
public:
    CustomLookAndFeel4c();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel4c)
};
