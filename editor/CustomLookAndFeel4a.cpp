/*
 * Supplies the filmstrip knob base with the knee artwork, frames 0 to 128.
 */
#include "CustomLookAndFeel4a.h"
#include "BinaryData.h"

CustomLookAndFeel4a::CustomLookAndFeel4a()
    : FilmstripKnobLookAndFeel (BinaryData::Knee_x129_png, BinaryData::Knee_x129_pngSize,
                                { 288, 288, 128 })
{
}
