/*
 * Supplies the filmstrip knob base with the low-pass artwork and its 5000 midpoint.
 */
#include "CustomLookAndFeel2c.h"
#include "BinaryData.h"

CustomLookAndFeel2c::CustomLookAndFeel2c()
    : FilmstripKnobLookAndFeel (BinaryData::LP_Filter_x134_png, BinaryData::LP_Filter_x134_pngSize,
                                { 110, 125, 133, 5000.0 })
{
}
