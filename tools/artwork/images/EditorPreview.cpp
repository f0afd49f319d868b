/*
 * Assembles a picture of the editor from image files that must already be in the resources folder.
 * Everything is painted into one full-size image in stacking order: background, knobs, meters,
 * buttons, then the combo text. Strips are cut by frameOf according to the layout tables, and the
 * finished image is written twice, the second time scaled down.
 */
#include "EditorPreview.h"
#include "ArtworkFont.h"
#include "ControlLayout.h"
#include "VuMeterPainter.h"

namespace
{
juce::Image frameOf (const juce::Image& strip, int frameHeight, int frame)
{
    // Frame 0 is at the top. The result refers to the strip's pixels instead of copying them.
    return strip.getClippedImage ({ 0, frame * frameHeight, strip.getWidth(), frameHeight });
}

void write (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream encoded;
    juce::PNGImageFormat().writeImageToStream (image, encoded);
    file.replaceWithData (encoded.getData(), encoded.getDataSize());
}

// Stands in for the combo boxes, which draw their own text over the panel.
void paintComboText (juce::Graphics& g, const ArtworkFont& font, juce::Rectangle<int> area, const juce::String& text)
{
    g.setColour (juce::Colours::white);
    g.setFont (font.withHeight (40.0f));
    g.drawFittedText (text, area.reduced (10, 0).withTrimmedRight (30), juce::Justification::centredLeft, 1, 0.7f);

    juce::Path arrow;
    // Works on the by-value copy of area, after the text has used the full width. The text stops
    // 40 from the right edge, leaving 10 before this 30 wide zone.
    auto arrowZone = area.removeFromRight (30).toFloat().reduced (6.0f);
    arrow.addTriangle (arrowZone.getX(), arrowZone.getCentreY() - 5.0f, arrowZone.getRight(), arrowZone.getCentreY() - 5.0f,
                       arrowZone.getCentreX(), arrowZone.getCentreY() + 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.fillPath (arrow);
}
} // namespace

void writeEditorPreview (const juce::File& resourcesFolder, const juce::File& outputFile)
{
    auto load = [&] (const juce::String& name) { return juce::ImageFileFormat::loadFrom (resourcesFolder.getChildFile (name)); };

    juce::Image editor (juce::Image::ARGB, ControlLayout::width, ControlLayout::height, true);
    juce::Graphics g (editor);
    g.fillAll (juce::Colour (0xff323e44));
    g.drawImageAt (load ("bg_2.png"), 0, 0);

    for (const auto& knob : ControlLayout::knobs())
    {
        auto strip = load (knob.strip.fileName);
        // Integer division picks the middle: 64 of 0 to 128, or 38 of 0 to 76. The 134 frame
        // strips have no exact middle and show 67. Knobs are drawn unscaled from the corner of
        // their bounds, while meters and buttons are fitted to their rectangles.
        g.drawImageAt (frameOf (strip, knob.strip.frameHeight, knob.strip.numFrames / 2), knob.bounds.getX(), knob.bounds.getY());
    }

    for (int i = 0; i < 2; ++i)
    {
        auto strip = load (i == 0 ? "VU1_x77.png" : "VU2_x77.png");
        g.drawImage (frameOf (strip, VuMeterPainter::frameHeight, VuMeterPainter::numFrames / 2), ControlLayout::vuMeter (i).toFloat());
    }

    // A plausible set of switch states: powered, linked, type A, side-chain off.
    juce::StringArray lit { "Led.png", "StereoLink_Switch.png", "Sidechain_A.png" };

    for (const auto& button : ControlLayout::buttons())
    {
        auto strip = load (button.fileName);
        // The division also drops a spare last row: a 111 high preset strip gives 55.
        auto frameHeight = strip.getHeight() / 2;
        g.drawImage (frameOf (strip, frameHeight, lit.contains (button.fileName) ? 1 : 0), button.bounds.toFloat());
    }

    ArtworkFont font (resourcesFolder);
    // Comes after all images, because it leaves a fill of 90% opacity that would make later ones
    // translucent.
    paintComboText (g, font, ControlLayout::presetBox(), "Default");
    paintComboText (g, font, ControlLayout::oversamplingBox(), "off");

    write (editor, outputFile);

    juce::Image half (juce::Image::ARGB, ControlLayout::width / 2, ControlLayout::height / 2, true);
    juce::Graphics hg (half);
    hg.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    hg.drawImage (editor, half.getBounds().toFloat());
    write (half, outputFile.getSiblingFile (outputFile.getFileNameWithoutExtension() + "_half.png"));
}
