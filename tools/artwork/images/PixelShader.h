#pragma once

#include <JuceHeader.h>
#include <functional>

/** Per-pixel painting for the surfaces that JUCE's gradients cannot express
    (brushed metal, lit glass): a function of the pixel centre gives a
    straight-alpha colour, averaged over a small grid for smooth edges. */
struct PixelShader
{
    struct Rgba
    {
        float r = 0, g = 0, b = 0, a = 0;
    };

    using Function = std::function<Rgba (float x, float y)>;

    static juce::Image render (int width, int height, int samplesPerAxis, const Function& shade);

    /** A repeatable pseudo-random value in 0..1 for an integer key. */
    static float hash (juce::uint32 key) noexcept;
    static float smoothstep (float edge0, float edge1, float x) noexcept;

    /** Straight-alpha "over" compositing of two samples. */
    static Rgba over (Rgba top, Rgba bottom) noexcept;
    static Rgba grey (float level, float alpha, juce::Colour tint = juce::Colours::white) noexcept;

    /** A turned aluminium disc lit from above, at offset d from its centre:
        circular brushing with its streak of light, and a chamfered edge. */
    static Rgba turnedMetal (juce::Point<float> d, float radius, float chamferWidth) noexcept;
};
