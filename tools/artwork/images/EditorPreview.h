#pragma once

#include <JuceHeader.h>

/** Composes the whole editor at its design size from the generated
    resources (background, every control at its rectangle in a middle
    frame, both needles mid-scale) and writes it as a PNG, plus a copy at
    half size beside it. A tool for judging the artwork; the plug-in never
    calls it. */
void writeEditorPreview (const juce::File& resourcesFolder, const juce::File& outputFile);
