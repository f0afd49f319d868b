/*
 * Samples a colour function at sub-pixel points and averages the results into a premultiplied ARGB
 * image. The other functions are stateless building blocks for such colour functions: they return
 * straight-alpha samples, and render does the clamping and premultiplying at the end. A shade
 * function may therefore return channels outside 0..1.
 */
#include "PixelShader.h"
#include "Palette.h"

juce::Image PixelShader::render (int width, int height, int samplesPerAxis, const Function& shade)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    auto n = juce::jmax (1, samplesPerAxis);
    auto weight = 1.0f / (float) (n * n);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            float r = 0, g = 0, b = 0, a = 0;

            for (int sy = 0; sy < n; ++sy)
            {
                for (int sx = 0; sx < n; ++sx)
                {
                    auto c = shade ((float) x + ((float) sx + 0.5f) / (float) n,
                                    (float) y + ((float) sy + 0.5f) / (float) n);
                    auto alpha = juce::jlimit (0.0f, 1.0f, c.a);
                    // Weighting colour by alpha before summing keeps clear samples from tinting an
                    // edge, and leaves the sums premultiplied as PixelARGB stores them. With n =
                    // 2, one opaque white and three clear samples give 1 * 0.25 * 255, rounded to
                    // 64, in all four channels.
                    r += juce::jlimit (0.0f, 1.0f, c.r) * alpha;
                    g += juce::jlimit (0.0f, 1.0f, c.g) * alpha;
                    b += juce::jlimit (0.0f, 1.0f, c.b) * alpha;
                    a += alpha;
                }
            }

            auto toByte = [weight] (float v) { return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 255.0f, v * weight * 255.0f)); };
            auto* pixel = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
            pixel->setARGB (toByte (a), toByte (r), toByte (g), toByte (b)); // premultiplied already
        }
    }

    return image;
}

// Keeps the low 24 bits, which a float holds exactly, so both 0 and 1 can occur. Key 0 gives 0.
float PixelShader::hash (juce::uint32 key) noexcept
{
    key ^= key >> 16;
    key *= 0x7feb352dU;
    key ^= key >> 15;
    key *= 0x846ca68bU;
    key ^= key >> 16;
    return (float) (key & 0xffffff) / (float) 0xffffff;
}

// The edges must differ, as their distance is the divisor. Passing the higher edge first gives a
// falling ramp.
float PixelShader::smoothstep (float edge0, float edge1, float x) noexcept
{
    auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

PixelShader::Rgba PixelShader::over (Rgba top, Rgba bottom) noexcept
{
    auto a = top.a + bottom.a * (1.0f - top.a);

    if (a <= 0.0f)
        return {};

    // Undoes the premultiplication, hence the early return at zero alpha.
    auto mix = [&] (float t, float b) { return (t * top.a + b * bottom.a * (1.0f - top.a)) / a; };
    return { mix (top.r, bottom.r), mix (top.g, bottom.g), mix (top.b, bottom.b), a };
}

PixelShader::Rgba PixelShader::grey (float level, float alpha, juce::Colour tint) noexcept
{
    return { level * tint.getFloatRed(), level * tint.getFloatGreen(), level * tint.getFloatBlue(), alpha };
}

PixelShader::Rgba PixelShader::turnedMetal (juce::Point<float> d, float radius, float chamferWidth) noexcept
{
    auto r = d.getDistanceFromOrigin();
    auto cover = 1.0f - smoothstep (radius - 0.7f, radius + 0.7f, r);

    if (cover <= 0.0f)
        return {};

    // up runs from 1 at the top of the disc to -1 at the bottom; the chamfer's level follows it
    // from 0.92 down to 0.08.
    auto up = r > 0.0f ? -d.y / r : 0.0f;
    auto theta = std::atan2 (d.x, -d.y);
    auto chamfer = smoothstep (radius - chamferWidth - 0.8f, radius - chamferWidth + 0.8f, r);

    // Circular brushing throws a streak of light through the centre towards the lamp.
    auto streak = std::pow (std::abs (std::cos (theta - 0.12f)), 8.0f);
    auto face = 0.47f + 0.22f * streak + 0.06f * up * (r / radius);
    auto level = face * (1.0f - chamfer) + (0.50f + 0.42f * up) * chamfer;
    auto edgeDark = 1.0f - 0.35f * smoothstep (radius - chamferWidth * 0.33f, radius, r);
    return grey (level * edgeDark, cover, Palette::aluminium().brighter (0.25f));
}
