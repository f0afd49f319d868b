#pragma once

#include <JuceHeader.h>

/** The one set of colours every piece of artwork is painted from, so panel,
    knobs, buttons and meters read as one piece of hardware lit from above. */
struct Palette
{
    static juce::Colour panelTop()        { return juce::Colour (0xff34383d); }
    static juce::Colour panelBottom()     { return juce::Colour (0xff25282c); }
    static juce::Colour panelDeep()       { return juce::Colour (0xff16181b); }
    static juce::Colour earMetal()        { return juce::Colour (0xff4a4e54); }
    static juce::Colour engraving()       { return juce::Colour (0xff0d0e10); }
    static juce::Colour legend()          { return juce::Colour (0xffebe5d6); }
    static juce::Colour legendDim()       { return juce::Colour (0xffa9a79f); }
    static juce::Colour amber()           { return juce::Colour (0xffffb546); }
    static juce::Colour amberCore()       { return juce::Colour (0xffffe2a8); }
    static juce::Colour amberDeep()       { return juce::Colour (0xffe0780f); }
    static juce::Colour powerRed()        { return juce::Colour (0xffff4a36); }
    static juce::Colour aluminium()       { return juce::Colour (0xffc9ccd1); }
    static juce::Colour meterFaceCentre() { return juce::Colour (0xfffbebc4); }
    static juce::Colour meterFaceEdge()   { return juce::Colour (0xffd9ad5f); }
    static juce::Colour meterInk()        { return juce::Colour (0xff1d1a16); }
    static juce::Colour meterRed()        { return juce::Colour (0xffc22a1c); }
};
