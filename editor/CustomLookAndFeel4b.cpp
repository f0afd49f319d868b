/*
 * Supplies the filmstrip knob base with the release artwork, frames 0 to 128.
 */
#include "CustomLookAndFeel4b.h"
#include "BinaryData.h"

CustomLookAndFeel4b::CustomLookAndFeel4b()
    : FilmstripKnobLookAndFeel (BinaryData::Release_x129_png, BinaryData::Release_x129_pngSize,
                                { 334, 306, 128 })
{
}
