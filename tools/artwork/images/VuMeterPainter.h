#pragma once

#include "ArtworkFont.h"

/** Paints the gain-reduction meter filmstrip: a backlit face with its scale
    in dB, the needle for value k / frames at frame k, glass and bezel. The
    scale marks sit where the processor's needle curve puts each gain. */
class VuMeterPainter
{
public:
    static constexpr int frameWidth = 425;
    static constexpr int frameHeight = 445;
    static constexpr int numFrames = 77;

    explicit VuMeterPainter (const ArtworkFont& font);

    juce::Image renderStrip() const;
    void paintFrame (juce::Graphics& g, int frame) const;

    /** The needle value the processor shows for a compressor gain in dB. */
    static double valueForGain (double gainDb);
    /** Needle angle in radians, clockwise from straight up, for a value 0..1. */
    static float angleFor (double value);
    static juce::Point<float> needlePivot();

private:
    juce::Image renderFace() const;
    juce::Image renderCase() const;
    void paintScale (juce::Graphics& g) const;
    void paintNeedle (juce::Graphics& g, float angle) const;

    const ArtworkFont& font;
    juce::Image face, housing;
};
