/*
 * Paints each button as a vertical strip of two frames, both drawn by one lambda whose flag picks
 * colours, offsets and lights. The public methods hand that lambda to twoFrames, which runs it for
 * frame 0 and then frame 1 with the origin moved to the frame's top left corner, so the lambdas
 * work in frame coordinates. Sizes inside them are fixed pixels placed around the frame centre: a
 * larger frame adds margin and does not scale the button. Layers are painted back to front, so the
 * order of the fills is part of the design. No state is kept between calls.
 */
#include "ButtonPainter.h"
#include "Palette.h"
#include "PixelShader.h"

juce::Image ButtonPainter::twoFrames (int frameWidth, int frameHeight, int imageHeight, const FramePainter& paint)
{
    // The image starts fully transparent, and rows beyond the two frames stay so. A preset key
    // asks for 55 high frames in a 111 high image: the frames fill rows 0 to 109 and row 110 is
    // left empty. imageHeight must therefore be at least twice frameHeight.
    juce::Image image (juce::Image::ARGB, frameWidth, imageHeight, true);
    juce::Graphics g (image);

    for (int frame = 0; frame < 2; ++frame)
    {
        // Restores clip, origin and fill after each frame. setOrigin adds to the current origin,
        // so without this the second frame would build on whatever the first one left behind.
        juce::Graphics::ScopedSaveState state (g);
        // The clip is set before the origin moves, so it is given in strip coordinates. It keeps
        // soft edges out of the neighbour: in a 101 high frame the shadow of the lowered toggle
        // lever ends 51.5 below the centre at 50.5, one pixel into the next frame.
        g.reduceClipRegion (0, frame * frameHeight, frameWidth, frameHeight);
        g.setOrigin (0, frame * frameHeight);
        paint (g, juce::Rectangle<int> (frameWidth, frameHeight).toFloat(), frame == 1);
    }

    return image;
}

// Builds a blur from six stacked copies of the shape, each reaching spread * i / 6 beyond its
// bounds, so the middle gets all six layers and the rim just one. A 60 wide cap with spread 3 has
// an outermost copy scaled by 66 / 60 = 1.1. Layers blend rather than add: opacity 0.6 gives six
// layers of 0.1 and about 0.47 in the middle. The bounds must have a width and height above zero,
// as both are divisors. The caller paints the shape itself afterwards.
void ButtonPainter::paintSoftShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset, float spread, float opacity)
{
    constexpr int steps = 6;

    for (int i = steps; i > 0; --i)
    {
        auto grow = spread * (float) i / (float) steps;
        auto bounds = shape.getBounds();
        // Scaling about the shape's own centre comes first and the offset second, so the growth is
        // even on opposite sides and the offset is not magnified.
        auto transform = juce::AffineTransform::scale ((bounds.getWidth() + grow * 2.0f) / bounds.getWidth(),
                                                       (bounds.getHeight() + grow * 2.0f) / bounds.getHeight(),
                                                       bounds.getCentreX(), bounds.getCentreY())
                             .translated (offset);
        g.setColour (juce::Colours::black.withAlpha (opacity / (float) steps));
        g.fillPath (shape, transform);
    }
}

// A polished bezel or washer: bright where it faces the lamp, with its shadow below.
void ButtonPainter::paintMetalDisc (juce::Graphics& g, juce::Rectangle<float> bounds, float shadowDepth, float shadowOpacity)
{
    juce::Path shape;
    shape.addEllipse (bounds);
    // The depth serves as both drop and spread. A depth of 3 moves the shadow 0.45 right and 3
    // down and softens it by 3.
    paintSoftShadow (g, shape, { shadowDepth * 0.15f, shadowDepth }, shadowDepth, shadowOpacity);
    g.setGradientFill ({ juce::Colour (0xffd9dce0), 0.0f, bounds.getY(), juce::Colour (0xff4f5359), 0.0f, bounds.getBottom(), false });
    g.fillEllipse (bounds);
}

void ButtonPainter::paintGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float opacity)
{
    // Both ends use the same colour and differ only in alpha, so the rim fades out without turning
    // grey. The extra stop leaves 45% of the opacity at 35% of the radius, where a straight ramp
    // would still have 65%: a tight core with a long faint tail. The filled circle ends where the
    // gradient reaches zero, so no edge shows.
    juce::ColourGradient glow (colour.withAlpha (opacity), centre, colour.withAlpha (0.0f), centre.translated (radius, 0.0f), true);
    glow.addColour (0.35, colour.withAlpha (opacity * 0.45f));
    g.setGradientFill (glow);
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

juce::Image ButtonPainter::typeSwitch (int frameWidth, int frameHeight)
{
    return twoFrames (frameWidth, frameHeight, frameHeight * 2, [] (juce::Graphics& g, juce::Rectangle<float> frame, bool on)
    {
        auto centre = frame.getCentre();
        auto well = juce::Rectangle<float> (72.0f, 72.0f).withCentre (centre);
        juce::Path wellShape;
        wellShape.addRoundedRectangle (well, 11.0f);
        g.setColour (Palette::engraving());
        g.fillPath (wellShape);
        // The rim light is absent down to the middle of the well and grows to 13% at the bottom,
        // the opposite of a raised edge, which makes the well look sunken.
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.0f), 0.0f, well.getCentreY(), juce::Colours::white.withAlpha (0.13f), 0.0f, well.getBottom(), false });
        g.strokePath (wellShape, juce::PathStrokeType (1.2f));

        // A pressed cap sits 1.5 lower, half a pixel below the centre instead of one above it, and
        // its shadow shrinks to match. The top face and lamp are derived from capBounds, so they
        // travel with it.
        auto press = on ? 1.5f : 0.0f;
        auto capBounds = juce::Rectangle<float> (60.0f, 60.0f).withCentre (centre.translated (0.0f, press - 1.0f));
        juce::Path capShape;
        capShape.addRoundedRectangle (capBounds, 8.0f);
        paintSoftShadow (g, capShape, { 0.0f, on ? 1.0f : 3.0f }, on ? 1.5f : 3.0f, 0.6f);

        g.setGradientFill ({ juce::Colour (on ? 0xff44484e : 0xff4d5158), 0.0f, capBounds.getY(),
                             juce::Colour (on ? 0xff24262a : 0xff282a2e), 0.0f, capBounds.getBottom(), false });
        g.fillPath (capShape);

        auto top = capBounds.reduced (5.0f);
        juce::Path topShape;
        topShape.addRoundedRectangle (top, 5.0f);
        g.setGradientFill ({ juce::Colour (on ? 0xff393c41 : 0xff41454b), 0.0f, top.getY(), juce::Colour (on ? 0xff2e3135 : 0xff34373c), 0.0f, top.getBottom(), false });
        g.fillPath (topShape);
        g.setColour (juce::Colours::white.withAlpha (on ? 0.10f : 0.18f));
        g.drawLine (top.getX() + 4.0f, top.getY() + 0.5f, top.getRight() - 4.0f, top.getY() + 0.5f, 1.0f);

        auto lamp = juce::Rectangle<float> (30.0f, 8.0f).withCentre (top.getCentre());
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.fillRoundedRectangle (lamp.expanded (1.5f), 4.0f);

        if (on)
        {
            // The glow goes under the lamp but over the cap, so its light falls on the cap while
            // the lamp keeps its own crisp edge.
            paintGlow (g, lamp.getCentre(), 26.0f, Palette::amber(), 0.35f);
            g.setGradientFill ({ Palette::amberCore(), lamp.getCentreX(), lamp.getCentreY(), Palette::amber(), lamp.getRight(), lamp.getCentreY(), true });
        }
        else
        {
            g.setGradientFill ({ juce::Colour (0xff4a3414), 0.0f, lamp.getY(), juce::Colour (0xff2a1d0c), 0.0f, lamp.getBottom(), false });
        }

        g.fillRoundedRectangle (lamp, 3.5f);
        g.setColour (juce::Colours::white.withAlpha (on ? 0.45f : 0.15f));
        // removeFromTop shortens lamp itself, so this has to stay the last use of the rectangle.
        // The slice is 2.5 high and, inset by 3 at each end, 24 wide.
        g.fillRoundedRectangle (lamp.removeFromTop (2.5f).reduced (3.0f, 0.0f), 1.0f);
    });
}

juce::Image ButtonPainter::powerLamp (int frameWidth, int frameHeight)
{
    return twoFrames (frameWidth, frameHeight, frameHeight * 2, [] (juce::Graphics& g, juce::Rectangle<float> frame, bool on)
    {
        auto centre = frame.getCentre();
        auto bezel = juce::Rectangle<float> (58.0f, 58.0f).withCentre (centre);
        paintMetalDisc (g, bezel, 3.0f, 0.55f);
        auto inner = bezel.reduced (5.0f);
        // Dark above and bright below, the reverse of the bezel's gradient, so the inner ring
        // reads as a slope falling inwards.
        g.setGradientFill ({ juce::Colour (0xff2a2c30), 0.0f, inner.getY(), juce::Colour (0xff8a8e94), 0.0f, inner.getBottom(), false });
        g.fillEllipse (inner);

        auto lens = inner.reduced (3.0f);

        if (on)
        {
            // With a radius of 42 the halo just fits the 85 pixel frame. It is painted before the
            // lens so that it tints only the metal around it.
            paintGlow (g, centre, 42.0f, Palette::powerRed(), 0.45f);
            // The hot spot sits up and to the left of the centre. For a radial gradient the second
            // point only sets the radius, here the distance between the points: 24 across and 4
            // down, about 24.3 for the 42 wide lens. Beyond that the last colour continues.
            juce::ColourGradient lit (juce::Colour (0xffffd2c0), centre.translated (-3.0f, -4.0f), Palette::powerRed().darker (0.4f), centre.translated (lens.getWidth() * 0.5f, 0.0f), true);
            lit.addColour (0.4, Palette::powerRed());
            g.setGradientFill (lit);
        }
        else
        {
            g.setGradientFill ({ juce::Colour (0xff5a1a14), centre.x, centre.y - 4.0f, juce::Colour (0xff1c0705), centre.x + lens.getWidth() * 0.55f, centre.y, true });
        }

        g.fillEllipse (lens);
        auto spec = juce::Rectangle<float> (lens.getWidth() * 0.55f, lens.getHeight() * 0.32f).withCentre (centre.translated (-2.0f, -lens.getHeight() * 0.24f));
        g.setGradientFill ({ juce::Colours::white.withAlpha (on ? 0.55f : 0.30f), 0.0f, spec.getY(), juce::Colours::white.withAlpha (0.0f), 0.0f, spec.getBottom(), false });
        g.fillEllipse (spec);
    });
}

juce::Image ButtonPainter::toggleSwitch (int frameWidth, int frameHeight)
{
    return twoFrames (frameWidth, frameHeight, frameHeight * 2, [] (juce::Graphics& g, juce::Rectangle<float> frame, bool on)
    {
        auto centre = frame.getCentre();

        paintMetalDisc (g, juce::Rectangle<float> (50.0f, 50.0f).withCentre (centre), 3.0f, 0.5f);

        juce::Path nut;
        // A turn of 30 degrees puts corners at the left and right and flat sides at the top and
        // bottom.
        nut.addPolygon (centre, 6, 17.0f, juce::MathConstants<float>::pi / 6.0f);
        g.setGradientFill ({ juce::Colour (0xffb7bbc1), 0.0f, centre.y - 17.0f, juce::Colour (0xff3b3e43), 0.0f, centre.y + 17.0f, false });
        g.fillPath (nut);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.strokePath (nut, juce::PathStrokeType (1.0f));
        g.setColour (juce::Colour (0xff101113));
        g.fillEllipse (juce::Rectangle<float> (16.0f, 16.0f).withCentre (centre));

        // The lever leans towards the viewer, so it looks shorter than it is.
        auto direction = on ? -1.0f : 1.0f;
        // y grows downwards, so the on direction of -1 raises the lever. The ball on the tip
        // reaches 38 + 7.5 = 45.5 from the centre.
        auto tip = centre.translated (0.0f, direction * 38.0f);
        juce::Path lever;
        lever.startNewSubPath (centre.x - 5.5f, centre.y);
        lever.lineTo (tip.x - 4.0f, tip.y);
        lever.lineTo (tip.x + 4.0f, tip.y);
        lever.lineTo (centre.x + 5.5f, centre.y);
        lever.closeSubPath();
        auto ball = juce::Rectangle<float> (15.0f, 15.0f).withCentre (tip);
        lever.addEllipse (ball);

        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillPath (lever, juce::AffineTransform::translation (3.0f, 6.0f));

        // The gradient runs across the lever and stays constant along it, which makes the flat
        // shape look round. The brightest stop, at 0.4 of a 14 pixel span, falls 1.4 left of the
        // centre line.
        juce::ColourGradient chrome (juce::Colour (0xff5d6167), centre.x - 7.0f, 0.0f, juce::Colour (0xff3a3d42), centre.x + 7.0f, 0.0f, false);
        chrome.addColour (0.4, juce::Colour (0xfff4f6f8));
        chrome.addColour (0.6, juce::Colour (0xffa8acb2));
        g.setGradientFill (chrome);
        g.fillPath (lever);

        g.setGradientFill ({ juce::Colours::white, ball.getCentreX() - 2.0f, ball.getCentreY() - 3.0f, juce::Colour (0xff55595f), ball.getRight(), ball.getBottom(), true });
        g.fillEllipse (ball);
    });
}

juce::Image ButtonPainter::ringSwitch (int frameWidth, int frameHeight)
{
    return twoFrames (frameWidth, frameHeight, frameHeight * 2, [] (juce::Graphics& g, juce::Rectangle<float> frame, bool on)
    {
        auto centre = frame.getCentre();
        auto bezel = juce::Rectangle<float> (156.0f, 156.0f).withCentre (centre);
        paintMetalDisc (g, bezel, 7.0f, 0.6f);
        auto groove = bezel.reduced (7.0f);
        g.setColour (Palette::engraving());
        g.fillEllipse (groove);

        // The groove is 142 wide, which puts the ring at 71 - 6 = 65. The 16 wide halo then covers
        // radii 57 to 73: its inner edge meets the cap, whose radius is 57, and its outer edge
        // lights 2 pixels of the bezel. A change to the groove, cap or stroke widths has to keep
        // these in step.
        auto ringRadius = groove.getWidth() * 0.5f - 6.0f;
        juce::Path ring;
        ring.addCentredArc (centre.x, centre.y, ringRadius, ringRadius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, true);

        if (on)
        {
            g.setColour (Palette::amber().withAlpha (0.2f));
            g.strokePath (ring, juce::PathStrokeType (16.0f));
            g.setColour (Palette::amber());
            g.strokePath (ring, juce::PathStrokeType (6.0f));
            g.setColour (Palette::amberCore());
            g.strokePath (ring, juce::PathStrokeType (2.5f));
        }
        else
        {
            g.setColour (Palette::amberDeep().withAlpha (0.18f));
            g.strokePath (ring, juce::PathStrokeType (5.0f));
        }

        auto press = on ? 2.0f : 0.0f;
        auto cap = juce::Rectangle<float> (114.0f, 114.0f).withCentre (centre.translated (0.0f, press - 1.0f));
        juce::Path capShape;
        capShape.addEllipse (cap);
        paintSoftShadow (g, capShape, { 0.0f, on ? 1.5f : 4.0f }, on ? 2.0f : 5.0f, 0.7f);

        // The same turned aluminium as the knob caps, so the big switch reads as one of the family.
        auto capCentre = cap.getCentre();
        // The metal is rendered as a picture the size of the frame, so it can be drawn at the
        // origin without an offset. Subtracting capCentre makes the pattern follow the cap when it
        // is pressed; 57 is half the cap's 114 and has to change with it.
        auto metal = PixelShader::render ((int) frame.getWidth(), (int) frame.getHeight(), 3, [capCentre] (float x, float y)
        {
            return PixelShader::turnedMetal (juce::Point<float> (x, y) - capCentre, 57.0f, 4.0f);
        });
        // Images are drawn with the opacity of the current fill, which the shadow has just left at
        // 0.7 / 6. Without this reset the cap would be almost invisible.
        g.setOpacity (1.0f);
        g.drawImageAt (metal, 0, 0);

        if (on)
        {
            g.setColour (juce::Colours::black.withAlpha (0.12f));
            g.fillEllipse (cap);
            paintGlow (g, capCentre, 62.0f, Palette::amber(), 0.16f);
        }
    });
}

// All coordinates are fractions of h, half the requested size, so a symbol scales as a whole. At
// size 19, h is 9.5 and the tip of an arrow lies about 7.1 from the centre.
juce::Path ButtonPainter::symbolPath (PresetSymbol symbol, juce::Point<float> c, float size)
{
    juce::Path p;
    auto h = size * 0.5f;

    switch (symbol)
    {
        case PresetSymbol::previous:
            p.addTriangle (c.x - h * 0.75f, c.y, c.x + h * 0.55f, c.y - h * 0.8f, c.x + h * 0.55f, c.y + h * 0.8f);
            break;

        case PresetSymbol::next:
            p.addTriangle (c.x + h * 0.75f, c.y, c.x - h * 0.55f, c.y - h * 0.8f, c.x - h * 0.55f, c.y + h * 0.8f);
            break;

        case PresetSymbol::save:
        {
            // A diskette: body with a clipped corner, shutter at the top and a label below.
            juce::Path body;
            body.startNewSubPath (c.x - h, c.y - h);
            body.lineTo (c.x + h * 0.62f, c.y - h);
            body.lineTo (c.x + h, c.y - h * 0.62f);
            body.lineTo (c.x + h, c.y + h);
            body.lineTo (c.x - h, c.y + h);
            body.closeSubPath();
            p.addPath (body);
            p.addRectangle (c.x - h * 0.45f, c.y - h, h * 0.9f, h * 0.58f);
            p.addRoundedRectangle (c.x - h * 0.62f, c.y + h * 0.05f, h * 1.24f, h * 0.7f, h * 0.08f);
            // Even-odd filling applies to the whole path, including parts added earlier. The
            // shutter and label lie inside the body, so they count twice and become holes; the
            // small bar below lies inside the shutter, counts three times and is solid again.
            p.setUsingNonZeroWinding (false);
            p.addRectangle (c.x + h * 0.1f, c.y - h * 0.9f, h * 0.2f, h * 0.38f);
            break;
        }

        case PresetSymbol::remove:
        {
            // A bin: lid with handle, tapered body with slots.
            p.addRoundedRectangle (c.x - h, c.y - h * 0.78f, h * 2.0f, h * 0.22f, h * 0.08f);
            // The handle ends at exactly -0.78h, where the lid begins. They must touch without
            // overlapping, since even-odd filling would cut any overlap out.
            p.addRoundedRectangle (c.x - h * 0.3f, c.y - h, h * 0.6f, h * 0.22f, h * 0.08f);
            juce::Path body;
            body.startNewSubPath (c.x - h * 0.78f, c.y - h * 0.45f);
            body.lineTo (c.x + h * 0.78f, c.y - h * 0.45f);
            body.lineTo (c.x + h * 0.62f, c.y + h);
            body.lineTo (c.x - h * 0.62f, c.y + h);
            body.closeSubPath();
            p.addPath (body);
            // Turns the slots below into holes, because each lies wholly inside the body.
            p.setUsingNonZeroWinding (false);

            for (auto dx : { -0.34f, 0.0f, 0.34f })
                p.addRoundedRectangle (c.x + h * dx - h * 0.07f, c.y - h * 0.25f, h * 0.14f, h * 1.0f, h * 0.06f);

            break;
        }
    }

    return p;
}

juce::Image ButtonPainter::presetKey (PresetSymbol symbol, int frameWidth, int frameHeight, int imageHeight)
{
    return twoFrames (frameWidth, frameHeight, imageHeight, [symbol] (juce::Graphics& g, juce::Rectangle<float> frame, bool on)
    {
        auto press = on ? 1.0f : 0.0f;
        auto key = juce::Rectangle<float> (44.0f, 44.0f).withCentre (frame.getCentre().translated (0.0f, press - 1.0f));
        juce::Path keyShape;
        keyShape.addRoundedRectangle (key, 7.0f);
        paintSoftShadow (g, keyShape, { 0.0f, on ? 1.0f : 2.5f }, on ? 1.0f : 2.5f, 0.6f);

        g.setGradientFill ({ juce::Colour (on ? 0xff393c41 : 0xff4a4e54), 0.0f, key.getY(), juce::Colour (on ? 0xff1e2023 : 0xff25282b), 0.0f, key.getBottom(), false });
        g.fillPath (keyShape);
        auto top = key.reduced (3.5f);
        g.setGradientFill ({ juce::Colour (on ? 0xff2c2f33 : 0xff3a3d42), 0.0f, top.getY(), juce::Colour (on ? 0xff26282c : 0xff2f3236), 0.0f, top.getBottom(), false });
        g.fillRoundedRectangle (top, 5.0f);
        g.setColour (juce::Colours::white.withAlpha (on ? 0.06f : 0.14f));
        g.drawLine (top.getX() + 4.0f, top.getY() + 0.5f, top.getRight() - 4.0f, top.getY() + 0.5f, 1.0f);

        auto symbolShape = symbolPath (symbol, top.getCentre(), 19.0f);

        if (on)
        {
            paintGlow (g, top.getCentre(), 20.0f, Palette::amber(), 0.25f);
            g.setColour (Palette::amber());
        }
        else
        {
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            // A dark copy 0.8 higher peeks out above the symbol, like the shaded upper edge of an
            // engraving. The symbol itself is filled after the branch, in the colour each case
            // leaves set.
            g.fillPath (symbolShape, juce::AffineTransform::translation (0.0f, -0.8f));
            g.setColour (Palette::legend());
        }

        g.fillPath (symbolShape);
    });
}
