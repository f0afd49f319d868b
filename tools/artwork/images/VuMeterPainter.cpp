/*
 * Builds the meter from three layers: a face with its scale, a needle, and a housing with glass on
 * top. The constructor renders face and housing once, and paintFrame puts a freshly drawn needle
 * between them, so renderStrip repeats little work per frame. Scale and needle both go through
 * angleFor and polar, which keeps a mark and the needle aligned at the same value. The shared
 * geometry is in pixels of one frame.
 */
#include "VuMeterPainter.h"
#include "Palette.h"
#include "PixelShader.h"

namespace
{
// The window ends at y = 415 and is centred on x = 212.5, so the pivot lies inside it, 10 pixels
// above its lower edge, where the housing's cover hides it.
const juce::Rectangle<float> window { 30.0f, 30.0f, 365.0f, 385.0f };
const juce::Point<float> pivot { 212.5f, 405.0f };
constexpr float halfSweep = 0.63f; // radians either side of straight up
constexpr float scaleRadius = 262.0f;
constexpr float coverRadius = 46.0f;

// Angles run clockwise from straight up, the same convention as angleFor.
juce::Point<float> polar (float radius, float angle) { return pivot.getPointOnCircumference (radius, angle); }
} // namespace

VuMeterPainter::VuMeterPainter (const ArtworkFont& f) : font (f)
{
    // renderFace draws text, so the font reference has to be bound before this call. The font is
    // kept by reference and must outlive the painter, because paintScale reads it.
    face = renderFace();
    housing = renderCase();
}

// A fifth-order polynomial in the linear gain b, limited to 0..1. At 0 dB, b is about 0.716 and
// the value about 0.656, which is where the red zone starts; at +2.9 dB, b is 1 and the value
// about 0.999.
double VuMeterPainter::valueForGain (double gainDb)
{
    auto b = std::pow (10.0, (gainDb - 2.9) / 20.0);
    auto v = ((0.3941142 * b + 0.000265126) + 1.47376 * b * b)
             + -2.784559 * std::pow (b, 3.0) + 3.744436 * std::pow (b, 4.0) + -1.828593 * std::pow (b, 5.0);
    return juce::jlimit (0.0, 1.0, (double) (float) v);
}

// Maps 0 to -0.63, 0.5 to straight up and 1 to +0.63 radians. The value is not limited here.
float VuMeterPainter::angleFor (double value)
{
    return -halfSweep + 2.0f * halfSweep * (float) value;
}

juce::Point<float> VuMeterPainter::needlePivot()
{
    return pivot;
}

// Stacks the frames from top to bottom, so frame k starts at y = k * 445 and the strip is 34265
// pixels high.
juce::Image VuMeterPainter::renderStrip() const
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * numFrames, true);
    juce::Graphics g (strip);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        juce::Graphics::ScopedSaveState state (g);
        // The clip is given in strip coordinates, so it has to come before the origin moves; the
        // saved state undoes both before the next frame.
        g.reduceClipRegion (0, frame * frameHeight, frameWidth, frameHeight);
        g.setOrigin (0, frame * frameHeight);
        paintFrame (g, frame);
    }

    return strip;
}

void VuMeterPainter::paintFrame (juce::Graphics& g, int frame) const
{
    g.setOpacity (1.0f);
    g.drawImageAt (face, 0, 0);
    // Dividing by numFrames rather than numFrames - 1 makes the last frame show 76 / 77, about
    // 0.987, just short of full scale.
    paintNeedle (g, angleFor ((double) frame / (double) numFrames));
    g.setOpacity (1.0f);
    g.drawImageAt (housing, 0, 0);
}

// Warm backlight: brightest behind the scale, falling off towards the bezel.
juce::Image VuMeterPainter::renderFace() const
{
    auto centreCol = Palette::meterFaceCentre();
    auto edgeCol = Palette::meterFaceEdge();

    // One sample per pixel is enough, because the window's edges fall on whole pixels and the
    // gradient inside is smooth. Pixels outside stay transparent for the housing to cover.
    auto image = PixelShader::render (frameWidth, frameHeight, 1, [&] (float x, float y)
    {
        if (! window.contains (x, y))
            return PixelShader::Rgba {};

        auto dx = (x - 212.5f) / 230.0f;
        auto dy = (y - 235.0f) / 260.0f;
        // Elliptical distance from a point near the window's centre. The upper corners come to
        // about 1.12 and are limited to the edge colour; squaring t below keeps the middle bright
        // for longer.
        auto t = juce::jlimit (0.0f, 1.0f, std::sqrt (dx * dx + dy * dy));
        auto c = centreCol.interpolatedWith (edgeCol, t * t);
        return PixelShader::Rgba { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), 1.0f };
    });

    juce::Graphics g (image);
    paintScale (g);
    return image;
}

void VuMeterPainter::paintScale (juce::Graphics& g) const
{
    auto ink = Palette::meterInk();
    // Both arcs meet at this angle, about 0.197 radians, so the ink line ends where the red band
    // begins.
    auto zeroAngle = angleFor (valueForGain (0.0));
    juce::PathStrokeType thin (2.0f);

    juce::Path arc;
    arc.addCentredArc (pivot.x, pivot.y, scaleRadius, scaleRadius, 0.0f, angleFor (0.0), zeroAngle, true);
    g.setColour (ink);
    g.strokePath (arc, thin);

    juce::Path red;
    // The band is 10 wide and centred 4 further out, so its inner edge is at radius 261, level
    // with that of the 2 wide ink arc. Butt ends keep it from reaching back past zero.
    red.addCentredArc (pivot.x, pivot.y, scaleRadius + 4.0f, scaleRadius + 4.0f, 0.0f, zeroAngle, angleFor (1.0), true);
    g.setColour (Palette::meterRed());
    g.strokePath (red, juce::PathStrokeType (10.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    struct Mark
    {
        double gainDb;
        const char* text;
    };

    // A null text makes a short, thin tick without a label. The labels leave out the minus sign,
    // since the scale shows reduction.
    const Mark marks[] = { { -20, "20" }, { -15, nullptr }, { -10, "10" }, { -8, nullptr }, { -7, "7" },
                           { -6, nullptr }, { -5, "5" },    { -4, nullptr }, { -3, "3" },    { -2.5, nullptr },
                           { -2, "2" },   { -1.5, nullptr }, { -1, "1" },  { -0.5, nullptr }, { 0, "0" } };

    g.setFont (font.withHeight (31.0f));

    for (const auto& mark : marks)
    {
        auto angle = angleFor (valueForGain (mark.gainDb));
        auto major = mark.text != nullptr;
        auto isZero = mark.gainDb == 0.0;
        g.setColour (ink);
        g.drawLine ({ polar (scaleRadius - 1.0f, angle), polar (scaleRadius + (major ? 18.0f : 10.0f), angle) },
                    isZero ? 3.2f : (major ? 2.6f : 1.8f));

        if (major)
        {
            // Labels are centred 16 pixels beyond the end of the long ticks, upright rather than
            // turned with the scale.
            auto at = polar (scaleRadius + 34.0f, angle);
            g.drawText (mark.text, juce::Rectangle<float> (60.0f, 30.0f).withCentre (at), juce::Justification::centred);
        }
    }

    // Ticks continue into the red zone so the scale reads as one instrument.
    for (auto value : { 0.75, 0.85, 0.95 })
    {
        // These are needle values, not gains, so they skip valueForGain. They start one pixel
        // inside the band's outer edge, which leaves no gap.
        auto angle = angleFor (value);
        g.setColour (Palette::meterRed());
        g.drawLine ({ polar (scaleRadius + 8.0f, angle), polar (scaleRadius + 18.0f, angle) }, 2.2f);
    }

    g.setColour (ink);
    g.setFont (font.withHeight (40.0f));
    g.drawText ("dB", juce::Rectangle<float> (120.0f, 46.0f).withCentre ({ pivot.x, 248.0f }), juce::Justification::centred);
    g.setFont (font.withHeight (22.0f).withExtraKerningFactor (0.10f));
    g.drawText ("GAIN REDUCTION", juce::Rectangle<float> (330.0f, 28.0f).withCentre ({ pivot.x, 289.0f }), juce::Justification::centred);
    g.setColour (ink.withAlpha (0.5f));
    g.setFont (font.withHeight (19.0f));
    g.drawText ("Osterlind", juce::Rectangle<float> (200.0f, 24.0f).withCentre ({ pivot.x, 322.0f }), juce::Justification::centred);
}

// The needle is a thin quadrilateral, 4.4 wide at the base and 1.4 at the tip. Its base starts at
// radius 36, under the cover of radius 46, and its tip stops at 278, just inside the ends of the
// long ticks at 280.
void VuMeterPainter::paintNeedle (juce::Graphics& g, float angle) const
{
    auto needle = [&] (juce::Point<float> offset)
    {
        juce::Path p;
        auto base = polar (coverRadius - 10.0f, angle) + offset;
        auto tip = polar (scaleRadius + 16.0f, angle) + offset;
        // Unit vector at right angles to the needle, used to give it width.
        auto across = juce::Point<float> (std::cos (angle), std::sin (angle));
        p.startNewSubPath (base - across * 2.2f);
        p.lineTo (tip - across * 0.7f);
        p.lineTo (tip + across * 0.7f);
        p.lineTo (base + across * 2.2f);
        p.closeSubPath();
        return p;
    };

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (window.toNearestInt());

        // The lamp sits above the face, so the needle's shadow falls below it.
        for (int i = 0; i < 3; ++i)
        {
            g.setColour (juce::Colours::black.withAlpha (0.07f));
            // Three faint strokes, 2, 4.5 and 7 wide, overlap to imitate a blur: about 20 % black
            // in the core, 7 % at the rim.
            g.strokePath (needle ({ 3.0f, 8.0f }), juce::PathStrokeType (2.0f + 2.5f * (float) i));
        }

        g.setColour (juce::Colour (0xff111111));
        g.fillPath (needle ({}));
    }
}

// Glass, the pivot cover and the metal case, drawn over the needle.
juce::Image VuMeterPainter::renderCase() const
{
    juce::Image image (juce::Image::ARGB, frameWidth, frameHeight, true);
    juce::Graphics g (image);

    auto outer = juce::Rectangle<float> (4.0f, 4.0f, 417.0f, 437.0f);
    juce::Path body;
    body.addRoundedRectangle (outer, 22.0f);
    body.addRoundedRectangle (window, 7.0f);
    // Even-odd filling turns the inner rectangle into a hole. With non-zero winding the window
    // would be filled and hide the face and needle.
    body.setUsingNonZeroWinding (false);

    g.setGradientFill ({ juce::Colour (0xff3d4147), 0.0f, outer.getY(), juce::Colour (0xff17191c), 0.0f, outer.getBottom(), false });
    g.fillPath (body);

    juce::Path rim;
    rim.addRoundedRectangle (outer.reduced (1.0f), 21.0f);
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.30f), 0.0f, outer.getY(), juce::Colours::white.withAlpha (0.0f), 0.0f, outer.getY() + 60.0f, false });
    g.strokePath (rim, juce::PathStrokeType (1.6f));

    // The window is sunk into the case: dark lip above, a catch of light below.
    juce::Path lip;
    lip.addRoundedRectangle (window.expanded (5.0f), 11.0f);
    g.setColour (juce::Colour (0xff0a0b0c));
    // A stroke 9 wide, centred 5 outside the window, covers 0.5 to 9.5 pixels beyond its edge and
    // so leaves the glass area free.
    g.strokePath (lip, juce::PathStrokeType (9.0f));
    juce::Path lowerLip;
    lowerLip.addRoundedRectangle (window.expanded (10.0f), 14.0f);
    // The gradient is clear down to the window's middle, so the highlight shows on the lower half
    // alone.
    g.setGradientFill ({ juce::Colours::white.withAlpha (0.0f), 0.0f, window.getCentreY(), juce::Colours::white.withAlpha (0.16f), 0.0f, window.getBottom() + 10.0f, false });
    g.strokePath (lowerLip, juce::PathStrokeType (1.5f));

    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (window.toNearestInt());

        // Shade cast by the case's top edge onto the face.
        g.setGradientFill ({ juce::Colours::black.withAlpha (0.45f), 0.0f, window.getY(), juce::Colours::black.withAlpha (0.0f), 0.0f, window.getY() + 34.0f, false });
        // Past its end point a gradient keeps its last colour, here fully clear, so filling the
        // whole window shades just the strip near the edge. The two side shades work the same way.
        g.fillRect (window);
        g.setGradientFill ({ juce::Colours::black.withAlpha (0.22f), window.getX(), 0.0f, juce::Colours::black.withAlpha (0.0f), window.getX() + 24.0f, 0.0f, false });
        g.fillRect (window);
        g.setGradientFill ({ juce::Colours::black.withAlpha (0.0f), window.getRight() - 24.0f, 0.0f, juce::Colours::black.withAlpha (0.22f), window.getRight(), 0.0f, false });
        g.fillRect (window);

        juce::Path cover;
        cover.addCentredArc (pivot.x, pivot.y, coverRadius, coverRadius, 0.0f, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
        // The sides run 2 pixels past the window and are trimmed by the clip, so the cover meets
        // the case without a seam.
        cover.lineTo (pivot.x + coverRadius, window.getBottom() + 2.0f);
        cover.lineTo (pivot.x - coverRadius, window.getBottom() + 2.0f);
        cover.closeSubPath();
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        // A soft shadow: the same shape moved up and enlarged by 6 % about the pivot, so it shows
        // about 6 pixels above the cover. It has to be filled before the cover itself.
        g.fillPath (cover, juce::AffineTransform::translation (0.0f, -3.0f).scaled (1.06f, 1.06f, pivot.x, pivot.y));
        g.setGradientFill ({ juce::Colour (0xff34373c), 0.0f, pivot.y - coverRadius, juce::Colour (0xff131416), 0.0f, pivot.y + 10.0f, false });
        g.fillPath (cover);
        juce::Path coverRim;
        coverRim.addCentredArc (pivot.x, pivot.y, coverRadius - 1.0f, coverRadius - 1.0f, 0.0f, -1.2f, 1.2f, true);
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.strokePath (coverRim, juce::PathStrokeType (1.3f));

        // Glass: a broad sheen from the lamp and a narrow streak near the top.
        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.18f), window.getX(), window.getY(),
                                    juce::Colours::white.withAlpha (0.0f), window.getX() + 190.0f, window.getY() + 230.0f, false);
        sheen.addColour (0.55, juce::Colours::white.withAlpha (0.05f));
        g.setGradientFill (sheen);
        // Drawn last so that the sheen lies over the cover as well as the face and needle.
        g.fillRect (window);
    }

    return image;
}
