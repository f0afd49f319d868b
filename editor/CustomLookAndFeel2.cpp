/*
 * Supplies the filmstrip knob base with the threshold artwork, frames 0 to 128.
 */
#include "CustomLookAndFeel2.h"
#include "BinaryData.h"

CustomLookAndFeel2::CustomLookAndFeel2()
    : FilmstripKnobLookAndFeel (BinaryData::Threshold_x129_png, BinaryData::Threshold_x129_pngSize,
                                { 299, 293, 128 })
{
}
