/*
 * Supplies the filmstrip knob base with the high-pass artwork and its 1000 midpoint.
 */
#include "CustomLookAndFeel2d.h"
#include "BinaryData.h"

CustomLookAndFeel2d::CustomLookAndFeel2d()
    : FilmstripKnobLookAndFeel (BinaryData::HP_Filter_x134_png, BinaryData::HP_Filter_x134_pngSize,
                                { 110, 125, 133, 1000.0 })
{
}
