/*
 * Supplies the filmstrip knob base with the side-chain gain artwork, frames 0 to 76.
 */
#include "CustomLookAndFeel2b.h"
#include "BinaryData.h"

CustomLookAndFeel2b::CustomLookAndFeel2b()
    : FilmstripKnobLookAndFeel (BinaryData::Sidechain_Gain_x76_png, BinaryData::Sidechain_Gain_x76_pngSize,
                                { 110, 125, 76 })
{
}
