#include "FilmstripKnobLookAndFeel.h"

#include <cmath>

FilmstripKnobLookAndFeel::FilmstripKnobLookAndFeel (juce::Image strip, Geometry g)
    : filmstrip (std::move (strip)), geometry (g)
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
        const auto skew = (float) (std::log (0.5) / std::log (centreProportion));
        position = std::pow (proportion, (double) skew);
    }

    // Rounding up keeps frame 0 for the exact minimum alone.
    const auto frame = std::ceil (position * (double) geometry.lastFrame);

    if (! std::isfinite (frame))
        return std::nullopt;

    return (int) juce::jlimit (0.0, (double) geometry.lastFrame, frame);
}

void FilmstripKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int, int,
                                                 float, float, float, juce::Slider& slider)
{
    if (! filmstrip.isValid())
        return;

    const auto frame = frameFor (slider.getValue(), slider.getMinimum(), slider.getMaximum());

    if (! frame.has_value())
        return;

    g.drawImage (filmstrip,
                 x, y, geometry.frameWidth, geometry.frameHeight,
                 0, *frame * geometry.frameHeight, geometry.frameWidth, geometry.frameHeight,
                 false);
}
