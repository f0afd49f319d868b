#include "../ImageArtwork.h"

// Plain frames at the sizes the plug-in's readers are built for, until the
// artwork itself is drawn.
namespace
{
struct ImageSpec
{
    const char* fileName;
    int width, height;
};

constexpr ImageSpec images[] = {
    { "HP Filter_x134.png", 110, 16750 },       { "LP Filter_x134.png", 110, 16750 },
    { "Sidechain_Button.png", 248, 496 },        { "bg_2.png", 2808, 1258 },
    { "VU2_x77.png", 425, 34265 },               { "VU1_x77.png", 425, 34265 },
    { "Osterlind_delete_55x55px.png", 56, 111 }, { "Osterlind_left_55x55px.png", 56, 111 },
    { "Osterlind_right_55x55px.png", 56, 111 },  { "Osterlind_save_55x55px.png", 56, 111 },
    { "BIAS_x76.png", 110, 9625 },               { "Input Gain_x129.png", 299, 37797 },
    { "Led2.png", 85, 170 },                     { "Knee_x129.png", 288, 37152 },
    { "Led.png", 85, 170 },                      { "Output Gain_x129.png", 299, 37797 },
    { "Release_x129.png", 334, 39474 },          { "Sidechain Gain_x76.png", 110, 9625 },
    { "Mix_x129.png", 296, 36507 },              { "Sidechain_A.png", 90, 182 },
    { "Sidechain_B.png", 90, 182 },              { "Sidechain_C.png", 90, 182 },
    { "StereoLink_Switch.png", 93, 202 },        { "Threshold_x129.png", 299, 37797 },
};
} // namespace

void writeImageResources (const juce::File& folder)
{
    juce::PNGImageFormat png;

    for (const auto& spec : images)
    {
        juce::Image image (juce::Image::ARGB, spec.width, spec.height, true);
        auto file = folder.getChildFile (spec.fileName);
        file.deleteFile();
        juce::FileOutputStream out (file);
        png.writeImageToStream (image, out);
    }
}
