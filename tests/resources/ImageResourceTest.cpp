/*
 * Decodes the embedded pictures through JUCE's image cache and checks their pixel size and alpha
 * channel against a fixed table. A replaced picture with other dimensions fails here.
 */
#include "ResourceTable.h"

#include <gtest/gtest.h>

TEST (ImageResources, EveryImageDecodesWithAlphaAtItsSize)
{
    struct Case
    {
        const char* name;
        int width, height;
    };

    const Case cases[] = {
        { "HP_Filter_x134_png", 110, 16750 },   { "LP_Filter_x134_png", 110, 16750 },
        { "Sidechain_Button_png", 248, 496 },   { "bg_2_png", 2808, 1258 },
        { "VU2_x77_png", 425, 34265 },          { "VU1_x77_png", 425, 34265 },
        { "Osterlind_delete_55x55px_png", 56, 111 }, { "Osterlind_left_55x55px_png", 56, 111 },
        { "Osterlind_right_55x55px_png", 56, 111 },  { "Osterlind_save_55x55px_png", 56, 111 },
        { "BIAS_x76_png", 110, 9625 },          { "Input_Gain_x129_png", 299, 37797 },
        { "Led2_png", 85, 170 },                { "Knee_x129_png", 288, 37152 },
        { "Led_png", 85, 170 },                 { "Output_Gain_x129_png", 299, 37797 },
        { "Release_x129_png", 334, 39474 },     { "Sidechain_Gain_x76_png", 110, 9625 },
        { "Mix_x129_png", 296, 36507 },         { "Sidechain_A_png", 90, 182 },
        { "Sidechain_B_png", 90, 182 },         { "Sidechain_C_png", 90, 182 },
        { "StereoLink_Switch_png", 93, 202 },   { "Threshold_x129_png", 299, 37797 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& r = embeddedResource (c.name);
        // A name missing from the table yields null data, so the test stops before it reaches the
        // decoder.
        ASSERT_NE (r.data, nullptr);

        const auto image = juce::ImageCache::getFromMemory (r.data, r.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_TRUE (image.hasAlphaChannel());
    }

    // The cache still holds the decoded pictures after the loop has dropped its handles. At four
    // bytes a pixel, one of 299 by 37797 takes about 45 MB, so they are released here.
    juce::ImageCache::releaseUnusedImages();
}
