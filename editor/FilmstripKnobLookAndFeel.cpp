/*
 * Maps a slider's value to a frame index through frameFor, then asks the shared strip for that
 * frame and copies it; when either step yields nothing, the draw is skipped.
 */
#include "FilmstripKnobLookAndFeel.h"

#include <cmath>

FilmstripKnobLookAndFeel::FilmstripKnobLookAndFeel (juce::Image strip, Geometry g)
    : geometry (g),
      frames (FilmstripFrames::fromImage (std::move (strip), g.frameHeight, g.lastFrame + 1))
{
}

// The artwork member is declared before frames, so it exists by the time the strip is requested.
FilmstripKnobLookAndFeel::FilmstripKnobLookAndFeel (const void* pngData, int pngSize, Geometry g)
    : geometry (g),
      frames (artwork->filmstrip (pngData, pngSize, g.frameHeight, g.lastFrame + 1))
{
}

FilmstripKnobLookAndFeel::~FilmstripKnobLookAndFeel() = default;

std::optional<int> FilmstripKnobLookAndFeel::frameFor (double value, double minimum, double maximum) const
{
    const auto proportion = (value - minimum) / (maximum - minimum);
    auto position = proportion;

    if (geometry.centre.has_value())
    {
        // The skew is kept in single precision, as a skewed range would keep it.
        const auto centreProportion = (*geometry.centre - minimum) / (maximum - minimum);
        // Maps the centre's proportion to one half: in a range of 0 to 100 with centre 25, skew is
        // 0.5 and 0.25 to that power is 0.5.
        const auto skew = (float) (std::log (0.5) / std::log (centreProportion));
        position = std::pow (proportion, (double) skew);
    }

    // Rounding up keeps frame 0 for the exact minimum alone.
    const auto frame = std::ceil (position * (double) geometry.lastFrame);

    // With equal limits and no centre the division above is by zero; a result that is not finite
    // must not reach the cast.
    if (! std::isfinite (frame))
        return std::nullopt;

    return (int) juce::jlimit (0.0, (double) geometry.lastFrame, frame);
}

void FilmstripKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int, int,
                                                 float, float, float, juce::Slider& slider)
{
    const auto frame = frameFor (slider.getValue(), slider.getMinimum(), slider.getMaximum());

    if (! frame.has_value())
        return;

    const auto image = frames->frame (*frame);

    if (! image.isValid())
        return;

    g.drawImage (image,
                 x, y, geometry.frameWidth, geometry.frameHeight,
                 0, 0, geometry.frameWidth, geometry.frameHeight,
                 false);
}
