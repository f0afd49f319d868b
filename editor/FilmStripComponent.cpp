#include "FilmStripComponent.h"

FilmStripComponent::FilmStripComponent (const std::atomic<float>* valueToShow, float opacityToDrawWith)
    : value (valueToShow), opacity (opacityToDrawWith)
{
}

FilmStripComponent::~FilmStripComponent() = default;

void FilmStripComponent::setImage (juce::Image newStrip, size_t frameCount)
{
    strip = std::move (newStrip);
    numFrames = frameCount;
    startTimerHz (30);
}

void FilmStripComponent::timerCallback()
{
    repaint();
}

size_t FilmStripComponent::frameForValue (float v) const
{
    // Written as max (0, v) so that a NaN also lands on the first frame.
    v = juce::jmax (0.0f, v);
    const auto scaled = v * (float) numFrames;

    // Compared before converting: a huge level must not overflow the index.
    if (! (scaled < (float) numFrames))
        return numFrames - 1;

    return juce::jmin ((size_t) scaled, numFrames - 1);
}

void FilmStripComponent::paint (juce::Graphics& g)
{
    if (strip.isNull() || numFrames == 0)
        return;

    const auto frame = frameForValue (value->load (std::memory_order_relaxed));
    const auto frameHeight = strip.getHeight() / (int) numFrames;

    g.setOpacity (opacity);
    g.drawImage (strip,
                 0, 0, getWidth(), getHeight(),
                 0, (int) frame * frameHeight, strip.getWidth(), frameHeight,
                 false);
}
