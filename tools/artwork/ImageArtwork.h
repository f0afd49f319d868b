#pragma once

#include <JuceHeader.h>

/** Writes every PNG resource of the plug-in (background, knob, button and VU
    filmstrips) into the folder, under its source file name; false when one
    could not be written. */
bool writeImageResources (const juce::File& folder);
