/*
 * Renders the whole front panel as one image. renderPlate computes the brushed metal pixel by
 * pixel, and the paint methods then draw over it in turn through one Graphics context, sharing
 * paintRecess, paintWindow and paintLegend for wells, display windows and printed text. Positions
 * come partly from ControlLayout and partly from pixel constants written here, so moving a control
 * in the layout can also call for a change to the constants beside it. Tick marks take their
 * angles from KnobScale, the same source the knob strips use.
 */
#include "PanelPainter.h"
#include "Palette.h"
#include "PixelShader.h"

namespace
{
constexpr float earWidth = 200.0f;
constexpr float plateLeft = earWidth;
constexpr float plateRight = (float) ControlLayout::width - earWidth;
constexpr float barTop = 1108.0f;

// Finds a button by its exact file name. An unknown name stops at the assertion in debug builds;
// otherwise it yields an empty rectangle at the origin, and whatever is placed from it lands
// around the panel's top left corner.
juce::Rectangle<float> boundsOf (const juce::String& fileName)
{
    for (const auto& button : ControlLayout::buttons())
        if (button.fileName == fileName)
            return button.bounds.toFloat();

    jassertfalse;
    return {};
}

// Eases from a to b as t goes from 0 to 1, with no slope at either end, so neighbouring stretches
// of grain join without a visible kink.
float smooth (float a, float b, float t) { return a + (b - a) * t * t * (3.0f - 2.0f * t); }
} // namespace

PanelPainter::PanelPainter (const ArtworkFont& f) : font (f) {}

juce::Image PanelPainter::render() const
{
    auto image = renderPlate();
    juce::Graphics g (image);

    // The trays come first because their translucent fill would dim any tick or legend already
    // printed beneath them.
    paintSections (g);
    paintEars (g);
    paintHeader (g);
    paintMeterMounts (g);

    for (const auto& knob : ControlLayout::knobs())
        paintKnobScale (g, knob);

    paintSwitchLegends (g);
    paintPresetBar (g);
    return image;
}

// Brushed anodised aluminium: fine horizontal grain that drifts slowly along each row.
juce::Image PanelPainter::renderPlate() const
{
    auto top = Palette::panelTop();
    auto bottom = Palette::panelBottom();
    auto ear = Palette::earMetal();

    return PixelShader::render (ControlLayout::width, ControlLayout::height, 1, [&] (float x, float y)
    {
        // The whole row number seeds the hashes, so all pixels of a row share one grain length and
        // offset while the next row gets its own. That is what makes the streaks horizontal.
        auto row = (juce::uint32) y;
        auto length = 90.0f + 260.0f * PixelShader::hash (row * 31u + 7u);
        auto along = (x + 1000.0f * PixelShader::hash (row * 17u + 3u)) / length;
        auto segment = (juce::uint32) along;
        // Blends between the hashes of this segment and the next. The next segment starts from the
        // value this one ends on, so the grain is continuous along the row.
        auto grain = smooth (PixelShader::hash (row * 7919u + segment), PixelShader::hash (row * 7919u + segment + 1u), along - (float) segment);
        auto fine = PixelShader::hash (row * 104729u + (juce::uint32) x * 13u);

        auto onEar = x < plateLeft || x >= plateRight;
        auto t = y / (float) ControlLayout::height;
        auto base = onEar ? ear.interpolatedWith (ear.darker (0.5f), t) : top.interpolatedWith (bottom, t);
        // A broad, soft band of light, strongest at y = 300 with 0.018 and down to about 0.007 at
        // y = 720, 420 pixels further on.
        auto sheen = 0.018f * std::exp (-std::pow ((y - 300.0f) / 420.0f, 2.0f));
        auto level = (grain - 0.5f) * (onEar ? 0.030f : 0.020f) + (fine - 0.5f) * 0.010f + sheen;

        // Blue takes slightly more of the change than red and green, so lighter grain also looks a
        // little cooler.
        return PixelShader::Rgba { base.getFloatRed() + level, base.getFloatGreen() + level, base.getFloatBlue() + level * 1.1f, 1.0f };
    });
}

// Sinks a rounded well into whatever is already painted. The depth is the alpha of the dark fill,
// so the metal grain still shows through a shallow one.
void PanelPainter::paintRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner, float depth) const
{
    juce::Path shape;
    shape.addRoundedRectangle (area, corner);
    g.setColour (Palette::panelDeep().withAlpha (depth));
    g.fillPath (shape);

    // The clip cuts off the outer half of the edge strokes below, so nothing spills onto the
    // surrounding plate. The saved state lifts it again on return, leaving the caller's context
    // unclipped.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (shape);

    // Light from above: the upper wall throws shade in, the lower wall is lit.
    g.setGradientFill ({ juce::Colours::black.withAlpha (0.35f), 0.0f, area.getY(), juce::Colours::black.withAlpha (0.0f), 0.0f, area.getY() + 18.0f, false });
    g.fillRect (area);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.strokePath (shape, juce::PathStrokeType (2.0f), juce::AffineTransform::translation (0.0f, 1.0f));
    // Starts clear at mid-height and brightens towards the bottom, so only the lower half of the
    // outline catches light.
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.0f), 0.0f, area.getCentreY(), juce::Colours::white.withAlpha (0.12f), 0.0f, area.getBottom(), false });
    g.strokePath (shape, juce::PathStrokeType (2.0f));
}

void PanelPainter::paintWindow (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // The well is 5 pixels larger than the glass on each side and is painted first, which leaves a
    // dark rim around the window.
    paintRecess (g, area.expanded (5.0f), 9.0f, 0.6f);
    juce::Path glass;
    glass.addRoundedRectangle (area, 6.0f);
    g.setGradientFill ({ juce::Colour (0xff0c0d0f), 0.0f, area.getY(), juce::Colour (0xff17191c), 0.0f, area.getBottom(), false });
    g.fillPath (glass);
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.07f), 0.0f, area.getY(), juce::Colours::white.withAlpha (0.0f), 0.0f, area.getCentreY(), false });
    // The reflection covers the top 45% of the glass, while its gradient only reaches zero at 50%.
    // By the lower edge its alpha is below 0.01, so no hard line shows there.
    g.fillRoundedRectangle (area.withHeight (area.getHeight() * 0.45f).reduced (3.0f, 2.0f), 4.0f);
}

void PanelPainter::paintLegend (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height,
                                juce::Colour colour, juce::Justification justification, float kerning) const
{
    // Fitted, so a wider face than expected squeezes a legend instead of
    // clipping it; printed as outlines, a touch heavier than the face, so the
    // legends stay legible when the editor is shown at a third of its size.
    juce::GlyphArrangement glyphs;
    // Keeps the text on one line and lets it narrow to 75% of its normal width. Kerning is a
    // fraction of the font height: 0.28 at height 30 adds 8.4 pixels after each character.
    glyphs.addFittedText (font.withHeight (height).withExtraKerningFactor (kerning), text, area.getX(), area.getY(),
                          area.getWidth(), area.getHeight(), justification, 1, 0.75f);
    juce::Path outline;
    glyphs.createPath (outline);
    // Half of the stroke falls outside the outline, so at height 30 a 0.9 pixel stroke thickens
    // each edge by 0.45.
    juce::PathStrokeType weight (height * 0.03f);

    // The dark copy is printed first, 1.5 pixels lower, so the letters stand out from the metal.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillPath (outline, juce::AffineTransform::translation (0.0f, 1.5f));
    g.strokePath (outline, weight, juce::AffineTransform::translation (0.0f, 1.5f));
    g.setColour (colour);
    g.fillPath (outline);
    g.strokePath (outline, weight);
}

void PanelPainter::paintSections (juce::Graphics& g) const
{
    // Plate edges against the ears.
    for (auto x : { plateLeft, plateRight })
    {
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (x - 2.0f, 0.0f, 4.0f, (float) ControlLayout::height);
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        // The thin highlight lies on the plate's side of both dark seams, so its offset is to the
        // right at the left edge and to the left at the right edge.
        g.fillRect (x + (x == plateLeft ? 2.0f : -3.0f), 0.0f, 1.0f, (float) ControlLayout::height);
    }

    // Utility column and side-chain column sit in shallow trays.
    paintRecess (g, { 232.0f, 104.0f, 226.0f, 978.0f }, 16.0f, 0.30f);
    paintRecess (g, { 2214.0f, 104.0f, 312.0f, 978.0f }, 16.0f, 0.30f);

    // Engraved rule under the header and above the preset bar.
    for (auto y : { 95.0f, barTop })
    {
        g.setColour (Palette::engraving().withAlpha (0.9f));
        g.fillRect (plateLeft + 30.0f, y, plateRight - plateLeft - 60.0f, 2.0f);
        g.setColour (juce::Colours::white.withAlpha (0.07f));
        g.fillRect (plateLeft + 30.0f, y + 2.0f, plateRight - plateLeft - 60.0f, 1.0f);
    }
}

void PanelPainter::paintEars (juce::Graphics& g) const
{
    // The x positions are the middle of each 200 pixel ear.
    const juce::Point<float> screws[] = { { 100.0f, 128.0f }, { 100.0f, 1130.0f },
                                          { (float) ControlLayout::width - 100.0f, 128.0f },
                                          { (float) ControlLayout::width - 100.0f, 1130.0f } };
    auto slotAngle = 0.4f;

    for (auto centre : screws)
    {
        // Oval rack slot with the screw sitting in it.
        auto slot = juce::Rectangle<float> (92.0f, 46.0f).withCentre (centre);
        // A corner radius of half the slot's height rounds its ends fully.
        paintRecess (g, slot, 23.0f, 0.95f);

        auto head = juce::Rectangle<float> (40.0f, 40.0f).withCentre (centre);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (head.translated (1.0f, 3.0f).expanded (1.5f));
        g.setGradientFill ({ juce::Colour (0xffd5d8dc), 0.0f, head.getY(), juce::Colour (0xff50545a), 0.0f, head.getBottom(), false });
        g.fillEllipse (head);
        // The gradient is reversed against the one on the outer head, darker at the top and
        // lighter at the bottom, so the middle looks dished.
        g.setGradientFill ({ juce::Colour (0xff6c7076), 0.0f, head.getY(), juce::Colour (0xffb5b9be), 0.0f, head.getBottom(), false });
        g.fillEllipse (head.reduced (3.0f));

        for (auto a : { slotAngle, slotAngle + juce::MathConstants<float>::halfPi })
        {
            juce::Path cross;
            cross.addRoundedRectangle (-15.0f, -2.5f, 30.0f, 5.0f, 1.5f);
            // The bar is built around the origin, so rotating before translating turns it about
            // the screw's own centre. The highlight's extra pixel is added after the rotation and
            // so falls downwards at any angle.
            auto t = juce::AffineTransform::rotation (a).translated (centre);
            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.fillPath (cross, t.translated (0.0f, 1.0f));
            g.setColour (juce::Colour (0xff1b1c1f));
            g.fillPath (cross, t);
        }

        // Turns each screw further than the last, so the four crosses do not line up.
        slotAngle += 0.7f;
    }
}

void PanelPainter::paintHeader (juce::Graphics& g) const
{
    // Both header boxes end above the engraved rule at y = 95.
    paintLegend (g, "Osterlind", { 246.0f, 14.0f, 700.0f, 74.0f }, 62.0f, Palette::legend(), juce::Justification::centredLeft, 0.02f);

    paintLegend (g, "STEREO  COMPRESSOR", { 1040.0f, 30.0f, 1480.0f, 50.0f }, 30.0f, Palette::legendDim(),
                 juce::Justification::centredRight, 0.28f);
}

void PanelPainter::paintMeterMounts (juce::Graphics& g) const
{
    for (int i = 0; i < 2; ++i)
    {
        auto meter = ControlLayout::vuMeter (i).toFloat().reduced (4.0f);
        juce::Path shape;
        shape.addRoundedRectangle (meter, 22.0f);

        // Builds a soft shadow from eight faint layers, largest first. Where all eight overlap the
        // alpha reaches 1 - 0.93^8, about 0.44, and it thins out towards the edge. The corner
        // radius grows with each layer to keep the corners concentric.
        for (int step = 8; step > 0; --step)
        {
            auto grow = 2.0f * (float) step;
            g.setColour (juce::Colours::black.withAlpha (0.07f));
            g.fillRoundedRectangle (meter.expanded (grow).translated (0.0f, 6.0f + (float) step), 22.0f + grow);
        }
    }
}

void PanelPainter::paintKnobScale (juce::Graphics& g, const KnobControl& knob) const
{
    auto centre = knob.centre();
    auto large = knob.strip.large;
    auto s = knob.strip.size();
    // These distances are panel pixels from the knob's centre, chosen per size class rather than
    // scaled by s, so they need to stay clear of the ring the strip paints.
    auto tickInner = (large ? 114.0f : 53.5f);
    auto majorOuter = (large ? 128.0f : 59.5f);
    auto minorOuter = (large ? 122.0f : 56.5f);
    auto textRadius = (large ? 153.0f : 76.0f);
    auto textHeight = (large ? 32.0f : 24.0f);

    for (const auto& mark : knob.scale.getMarks())
    {
        auto angle = KnobScale::angleFor (knob.scale.positionFor (mark.value));
        auto major = mark.text.isNotEmpty();
        auto inner = centre.getPointOnCircumference (tickInner, angle);
        auto outer = centre.getPointOnCircumference (major ? majorOuter : minorOuter, angle);

        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // The floor of 0.55 stops ticks on small knobs from becoming hairlines: at s = 0.4 a major
        // tick is 1.65 wide instead of 1.2.
        g.drawLine ({ inner.translated (0.0f, 1.2f), outer.translated (0.0f, 1.2f) }, (major ? 3.2f : 2.2f) * juce::jmax (s, 0.55f));
        g.setColour (major ? Palette::legend() : Palette::legendDim());
        g.drawLine ({ inner, outer }, (major ? 3.0f : 2.0f) * juce::jmax (s, 0.55f));

        if (major)
        {
            // Text of four or more characters moves outwards, on a large knob from 153 to 171, so
            // that its width does not run back into the ticks.
            auto radius = textRadius + (mark.text.length() > 3 ? (large ? 18.0f : 6.0f) : 0.0f);
            auto at = centre.getPointOnCircumference (radius, angle);
            auto box = juce::Rectangle<float> (large ? 130.0f : 64.0f, textHeight + 8.0f).withCentre (at);
            paintLegend (g, mark.text, box, textHeight, Palette::legendDim().brighter (0.3f), juce::Justification::centred, 0.0f);
        }
    }

    if (knob.unit.isNotEmpty())
    {
        auto unitHeight = large ? 24.0f : 17.0f;
        // Straight below the centre is the 90 degree gap that the sweep leaves open, so no mark
        // can collide with the unit.
        auto at = centre.translated (0.0f, large ? 134.0f : 60.0f);
        paintLegend (g, knob.unit, juce::Rectangle<float> (80.0f, unitHeight + 6.0f).withCentre (at), unitHeight,
                     Palette::legendDim(), juce::Justification::centred, 0.04f);
    }

    auto labelHeight = large ? 40.0f : 27.0f;
    // Above a knob, the legend clears the scale's top figure when there is one.
    auto marks = knob.scale.getMarks();
    // Counts a figure as being at the top when it lies within 0.35 radians, about 20 degrees, of
    // twelve o'clock. Minor ticks have no text to clear and are ignored.
    auto topFigure = std::any_of (marks.begin(), marks.end(), [&] (const KnobScale::Mark& m)
    {
        return m.text.isNotEmpty() && std::abs (KnobScale::angleFor (knob.scale.positionFor (m.value))) < 0.35f;
    });
    auto y = knob.labelPlace == KnobControl::LabelPlace::above ? centre.y - (topFigure ? 106.0f : 86.0f)
                                                               : centre.y + (large ? 168.0f : 92.0f);

    // Big knobs in one row share one legend line.
    if (large)
        y = knob.bounds.getY() < 500 ? 478.0f : 972.0f;

    paintLegend (g, knob.label, juce::Rectangle<float> (large ? 340.0f : 290.0f, labelHeight + 8.0f).withCentre ({ centre.x, y }),
                 labelHeight, Palette::legend(), juce::Justification::centred, large ? 0.16f : 0.10f);
}

void PanelPainter::paintSwitchLegends (juce::Graphics& g) const
{
    // Centres text on a point in a box 222 pixels wide; paintLegend squeezes longer text to fit.
    auto legend = [&] (const juce::String& text, juce::Point<float> centre, float height, juce::Colour colour, float kerning = 0.12f)
    {
        paintLegend (g, text, juce::Rectangle<float> (222.0f, height + 8.0f).withCentre (centre), height, colour,
                     juce::Justification::centred, kerning);
    };

    auto power = boundsOf ("Led.png");
    legend ("POWER", { power.getCentreX(), power.getY() - 8.0f }, 27.0f, Palette::legend());

    auto link = boundsOf ("StereoLink_Switch.png");
    legend ("STEREO LINK", { link.getCentreX(), link.getY() - 14.0f }, 27.0f, Palette::legend(), 0.06f);
    legend ("ON", { link.getRight() + 30.0f, link.getY() + 14.0f }, 22.0f, Palette::legendDim());
    legend ("OFF", { link.getRight() + 30.0f, link.getBottom() - 14.0f }, 22.0f, Palette::legendDim());

    auto typeA = boundsOf ("Sidechain_A.png");
    legend ("TYPE", { typeA.getCentreX(), typeA.getY() - 18.0f }, 27.0f, Palette::legend());

    const std::pair<const char*, const char*> types[] = { { "Sidechain_A.png", "A" }, { "Sidechain_B.png", "B" },
                                                          { "Sidechain_C.png", "C" }, { "Led2.png", "O" } };

    for (const auto& [file, letter] : types)
    {
        // Only the height follows the button. The fixed x keeps all four letters in one column.
        auto b = boundsOf (file);
        legend (letter, { 266.0f, b.getCentreY() }, 34.0f, Palette::legend(), 0.0f);
    }

    auto sideChain = boundsOf ("Sidechain_Button.png");
    legend ("SIDE-CHAIN", { sideChain.getCentreX(), sideChain.getBottom() - 12.0f }, 29.0f, Palette::legend(), 0.14f);
}

void PanelPainter::paintPresetBar (juce::Graphics& g) const
{
    auto presets = ControlLayout::presetBox().toFloat();
    paintWindow (g, presets);
    // The caption is right-aligned to x = 682 and takes only its height from the box, so moving
    // the box sideways means changing these numbers too.
    paintLegend (g, "PRESET", { 420.0f, presets.getCentreY() - 15.0f, 262.0f, 30.0f }, 28.0f, Palette::legend(),
                 juce::Justification::centredRight, 0.14f);

    const std::pair<const char*, const char*> keys[] = { { "Osterlind_left_55x55px.png", "PREV" },
                                                         { "Osterlind_right_55x55px.png", "NEXT" },
                                                         { "Osterlind_save_55x55px.png", "SAVE" },
                                                         { "Osterlind_delete_55x55px.png", "DELETE" } };

    // Previous and next sit side by side in one well.
    auto stepper = boundsOf (keys[0].first).getUnion (boundsOf (keys[1].first));
    paintRecess (g, stepper.expanded (4.0f), 10.0f, 0.5f);

    for (const auto& [file, caption] : keys)
    {
        auto b = boundsOf (file);

        // Previous and next lie inside the shared well, so only the other keys get one of their
        // own. A second recess there would darken the well again.
        if (! b.intersects (stepper))
            paintRecess (g, b.expanded (4.0f), 10.0f, 0.5f);
        paintLegend (g, caption, juce::Rectangle<float> (110.0f, 24.0f).withCentre ({ b.getCentreX(), b.getBottom() + 20.0f }),
                     19.0f, Palette::legendDim(), juce::Justification::centred, 0.12f);
    }

    auto oversampling = ControlLayout::oversamplingBox().toFloat();
    paintWindow (g, oversampling);
    // As with the preset caption, x is fixed, here ending at 2134, and only the height follows the
    // layout.
    paintLegend (g, "OVERSAMPLING", { 1800.0f, oversampling.getCentreY() - 15.0f, 334.0f, 30.0f }, 28.0f, Palette::legend(),
                 juce::Justification::centredRight, 0.14f);
}
