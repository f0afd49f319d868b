/*
 * Builds a knob filmstrip as one tall image with a frame for each pointer position. The
 * constructor scales the radii from the spec and renders the still layers, base and cap, once; the
 * const painting methods then only read them. For each frame, renderStrip moves the origin and
 * clip to that frame's slot, and paintFrame turns the frame number into an angle and layers base,
 * ring light, knurls, cap and pointer in that order. Angles run clockwise from twelve o'clock
 * throughout, as KnobScale defines them.
 */
#include "KnobPainter.h"
#include "Palette.h"
#include "PixelShader.h"

namespace
{
juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference (radius, angle);
}

} // namespace

KnobPainter::KnobPainter (const KnobStripSpec& s)
    : spec (s),
      scale (s.size()),
      centre (s.centre()),
      ringInner (95.0f * scale),
      ringOuter (106.0f * scale),
      skirtRadius (88.0f * scale),
      capRadius (69.0f * scale)
{
    // Both renders read spec, scale, centre and the radii, so they run in the body, once every one
    // of those members is set.
    base = renderBase();
    cap = renderCap();
}

juce::Image KnobPainter::renderStrip() const
{
    juce::Image strip (juce::Image::ARGB, spec.frameWidth, spec.frameHeight * spec.numFrames, true);
    juce::Graphics g (strip);

    for (int frame = 0; frame < spec.numFrames; ++frame)
    {
        juce::Graphics::ScopedSaveState state (g);
        // Clip before moving the origin: both calls use strip coordinates here, and after
        // setOrigin the same rectangle would be offset twice. The clip keeps a frame's wide glow
        // strokes out of its neighbours.
        g.reduceClipRegion (0, frame * spec.frameHeight, spec.frameWidth, spec.frameHeight);
        g.setOrigin (0, frame * spec.frameHeight);
        paintFrame (g, frame);
    }

    return strip;
}

void KnobPainter::paintFrame (juce::Graphics& g, int frame) const
{
    // The first frame sits at position 0 and the last at exactly 1, so numFrames must be at least
    // 2. With 101 frames, frame 50 gives 0.5, which points straight up.
    auto angle = KnobScale::angleFor ((double) frame / (double) (spec.numFrames - 1));

    // Images take the context's opacity, which the strokes before them leave behind.
    g.setOpacity (1.0f);
    g.drawImageAt (base, 0, 0);
    paintRingLight (g, angle);
    paintKnurls (g, angle);
    g.setOpacity (1.0f);
    // Comes after the knurls so that the soft shadow in the cap image falls across their inner
    // ends.
    g.drawImageAt (cap, 0, 0);
    paintPointer (g, angle);
}

// Drop shadow, the recessed light-pipe channel and the skirt's body.
juce::Image KnobPainter::renderBase() const
{
    auto s = scale;
    auto shadowOffset = juce::Point<float> (2.0f, 7.0f) * s;

    auto image = PixelShader::render (spec.frameWidth, spec.frameHeight, 3, [&] (float x, float y)
    {
        auto d = juce::Point<float> (x, y) - centre;
        auto r = d.getDistanceFromOrigin();
        // Runs from 1 straight above the centre to -1 straight below, and stands in for how much a
        // surface faces the light. The centre itself gets 0, which avoids dividing by zero.
        auto up = r > 0.0f ? -d.y / r : 0.0f;

        auto shadowDistance = (d - shadowOffset).getDistanceFromOrigin();
        PixelShader::Rgba out { 0, 0, 0, 0.6f * (1.0f - PixelShader::smoothstep (skirtRadius * 0.8f, skirtRadius + 16.0f * s, shadowDistance)) };

        // A rising edge times a falling one leaves a ring. The 0.7 is in pixels and is not scaled,
        // so the edges stay equally soft on small and large knobs.
        auto ringCover = PixelShader::smoothstep (ringInner - 0.7f, ringInner + 0.7f, r)
                         * (1.0f - PixelShader::smoothstep (ringOuter - 0.7f, ringOuter + 0.7f, r));

        if (ringCover > 0.0f)
        {
            // The lower wall of the channel faces the light; the upper one is in shade.
            auto wall = PixelShader::smoothstep (ringOuter - 3.0f * s, ringOuter, r) * juce::jmax (0.0f, -up);
            auto innerWall = (1.0f - PixelShader::smoothstep (ringInner, ringInner + 2.5f * s, r)) * juce::jmax (0.0f, up);
            out = PixelShader::over (PixelShader::grey (0.035f + 0.10f * wall + 0.07f * innerWall, ringCover), out);
        }

        // A thin line just outside the channel, dark on the upper half and light on the lower. It
        // fades to nothing at the sides, where up is 0.
        auto lip = PixelShader::smoothstep (ringOuter - 0.5f, ringOuter + 1.0f * s, r)
                   * (1.0f - PixelShader::smoothstep (ringOuter + 1.0f * s, ringOuter + 2.6f * s, r));

        if (lip > 0.0f)
            out = PixelShader::over (PixelShader::grey (up > 0 ? 0.0f : 1.0f, lip * std::abs (up) * 0.22f), out);

        auto skirtCover = 1.0f - PixelShader::smoothstep (skirtRadius - 0.8f, skirtRadius + 0.8f, r);

        if (skirtCover > 0.0f)
        {
            auto rim = PixelShader::smoothstep (skirtRadius - 4.0f * s, skirtRadius - 0.8f, r);
            // The centre has level 0.085. At the top edge up, rim and r / skirtRadius are all
            // close to 1, giving about 0.085 + 0.05 + 0.20 = 0.335, while the lower rim is
            // darkened instead.
            auto level = 0.085f + 0.05f * up * (r / skirtRadius) + rim * (0.20f * juce::jmax (0.0f, up) - 0.05f * juce::jmax (0.0f, -up));
            out = PixelShader::over (PixelShader::grey (level, skirtCover, juce::Colour (0xffe8ecf4)), out);
        }

        return out;
    });

    // A faint glow along the whole track shows the ring is a light pipe even where it is dark.
    juce::Graphics g (image);
    juce::Path track;
    auto mid = (ringInner + ringOuter) * 0.5f;
    // startAngle is negative, so its negation is the far end of the sweep and the track covers the
    // full 270 degrees.
    track.addCentredArc (centre.x, centre.y, mid, mid, 0.0f, KnobScale::startAngle, -KnobScale::startAngle, true);
    g.setColour (Palette::amberDeep().withAlpha (0.16f));
    g.strokePath (track, juce::PathStrokeType (4.5f * scale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

// The turned aluminium cap with its chamfer, and the soft shadow it casts on the skirt.
juce::Image KnobPainter::renderCap() const
{
    auto s = scale;

    return PixelShader::render (spec.frameWidth, spec.frameHeight, 3, [&] (float x, float y)
    {
        auto d = juce::Point<float> (x, y) - centre;

        // Leaves everything beyond the skirt transparent, so the base's ring and drop shadow show
        // through when the cap is drawn over them.
        if (d.getDistanceFromOrigin() > skirtRadius)
            return PixelShader::Rgba {};

        auto shadow = (d - juce::Point<float> (0.6f, 2.2f) * s).getDistanceFromOrigin();
        PixelShader::Rgba out { 0, 0, 0, 0.75f * (1.0f - PixelShader::smoothstep (capRadius - 1.0f * s, capRadius + 5.0f * s, shadow)) };
        return PixelShader::over (PixelShader::turnedMetal (d, capRadius, 4.5f * s), out);
    });
}

void KnobPainter::paintRingLight (juce::Graphics& g, float angle) const
{
    auto mid = (ringInner + ringOuter) * 0.5f;
    // A bipolar knob lights outwards from twelve o'clock, any other from the start of the sweep.
    auto origin = spec.bipolar ? 0.0f : KnobScale::startAngle;
    juce::Path arc;

    // At the origin the arc would have no length, so a 0.01 radian arc replaces it and the round
    // stroke ends still show a lit spot.
    if (std::abs (angle - origin) < 0.01f)
        arc.addCentredArc (centre.x, centre.y, mid, mid, 0.0f, origin - 0.005f, origin + 0.005f, true);
    else
        arc.addCentredArc (centre.x, centre.y, mid, mid, 0.0f, juce::jmin (origin, angle), juce::jmax (origin, angle), true);

    auto stroke = [&] (juce::Colour colour, float width)
    {
        g.setColour (colour);
        g.strokePath (arc, juce::PathStrokeType (width * scale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };

    // Widest and faintest first, so each narrower, brighter stroke lands on top of the glow.
    stroke (Palette::amberDeep().withAlpha (0.10f), 20.0f);
    stroke (Palette::amber().withAlpha (0.22f), 12.0f);
    stroke (Palette::amber(), 6.0f);
    stroke (Palette::amberCore(), 2.6f);
}

// The knurls turn with the knob; each catches light by how much it faces up.
void KnobPainter::paintKnurls (juce::Graphics& g, float angle) const
{
    // Small knobs get fewer knurls, 10 degrees apart instead of 6, so that the lines do not merge.
    auto count = scale < 0.5f ? 36 : 60;
    auto inner = capRadius + 2.0f * scale;
    auto outer = skirtRadius - 1.2f * scale;
    auto step = juce::MathConstants<float>::twoPi / (float) count;

    for (int i = 0; i < count; ++i)
    {
        auto a = angle + step * (float) i;
        // 1 at twelve o'clock and 0 at six. Squared below, it takes the highlight's alpha from
        // 0.27 at the top down to 0.05 at the bottom.
        auto facing = 0.5f + 0.5f * std::cos (a);
        juce::Line<float> dark (polar (centre, inner, a), polar (centre, outer, a));
        juce::Line<float> light (polar (centre, inner, a + step * 0.35f), polar (centre, outer, a + step * 0.35f));

        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.drawLine (dark, 1.6f * scale + 0.5f);
        g.setColour (juce::Colours::white.withAlpha (0.05f + 0.22f * facing * facing));
        g.drawLine (light, 1.1f * scale + 0.4f);
    }
}

void KnobPainter::paintPointer (juce::Graphics& g, float angle) const
{
    auto s = scale;
    juce::Path groove;
    groove.startNewSubPath (polar (centre, capRadius * 0.30f, angle));
    groove.lineTo (polar (centre, capRadius * 0.86f, angle));

    // The fixed 0.6 pixels keep the groove from thinning out on small knobs: at scale 0.5 it is
    // 3.6 wide rather than 3.
    juce::PathStrokeType stroke (6.0f * s + 0.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    // The light copy goes down first and slightly lower, so only its bottom edge shows past the
    // dark groove, whatever the angle.
    g.strokePath (groove, stroke, juce::AffineTransform::translation (0.0f, 1.2f * s));
    g.setColour (juce::Colour (0xff141518));
    g.strokePath (groove, stroke);

    juce::Path notch;
    notch.startNewSubPath (polar (centre, capRadius + 3.5f * s, angle));
    notch.lineTo (polar (centre, skirtRadius - 2.5f * s, angle));
    g.setColour (Palette::legend());
    g.strokePath (notch, juce::PathStrokeType (4.0f * s + 0.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
