#pragma once

#include <JuceHeader.h>

/** Writes the WAV resources of the plug-in (the three impulse responses of
    the type stage and the analysis sweep) into the folder, under their source
    file names. */
void writeAudioResources (const juce::File& folder);
