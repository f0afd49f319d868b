/*
 * Supplies the filmstrip knob base with the output gain artwork, frames 0 to 128.
 */
#include "CustomLookAndFeel3b.h"
#include "BinaryData.h"

CustomLookAndFeel3b::CustomLookAndFeel3b()
    : FilmstripKnobLookAndFeel (BinaryData::Output_Gain_x129_png, BinaryData::Output_Gain_x129_pngSize,
                                { 299, 293, 128 })
{
}
