#pragma once

#include <JuceHeader.h>

/** The typeface of every printed legend: the plug-in's own font when the
    source tree can be found from the output folder, JUCE's sans otherwise. */
class ArtworkFont
{
public:
    explicit ArtworkFont (const juce::File& outputFolder);

    juce::Font withHeight (float height) const;

private:
    static juce::File findFontFile (const juce::File& outputFolder);

    juce::Typeface::Ptr typeface;
};
