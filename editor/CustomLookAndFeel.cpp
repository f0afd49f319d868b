/*
 * Supplies the filmstrip knob base with the bias artwork, frames 0 to 76.
 */
#include "CustomLookAndFeel.h"
#include "BinaryData.h"

CustomLookAndFeel::CustomLookAndFeel()
    : FilmstripKnobLookAndFeel (BinaryData::BIAS_x76_png, BinaryData::BIAS_x76_pngSize,
                                { 110, 125, 76 })
{
}
