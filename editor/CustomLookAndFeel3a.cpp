/*
 * Supplies the filmstrip knob base with the input gain artwork, frames 0 to 128.
 */
#include "CustomLookAndFeel3a.h"
#include "BinaryData.h"

CustomLookAndFeel3a::CustomLookAndFeel3a()
    : FilmstripKnobLookAndFeel (BinaryData::Input_Gain_x129_png, BinaryData::Input_Gain_x129_pngSize,
                                { 299, 293, 128 })
{
}
