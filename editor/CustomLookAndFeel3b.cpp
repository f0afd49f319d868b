#include "CustomLookAndFeel3b.h"
#include "BinaryData.h"

CustomLookAndFeel3b::CustomLookAndFeel3b()
    : FilmstripKnobLookAndFeel (juce::ImageCache::getFromMemory (BinaryData::Output_Gain_x129_png, BinaryData::Output_Gain_x129_pngSize),
                                { 299, 293, 128 })
{
}
