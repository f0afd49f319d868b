/*
 * Supplies the filmstrip knob base with the mix artwork, frames 0 to 128.
 */
#include "CustomLookAndFeel4c.h"
#include "BinaryData.h"

CustomLookAndFeel4c::CustomLookAndFeel4c()
    : FilmstripKnobLookAndFeel (BinaryData::Mix_x129_png, BinaryData::Mix_x129_pngSize,
                                { 296, 283, 128 })
{
}
