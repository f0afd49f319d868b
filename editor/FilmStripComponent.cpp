/*
 * Turns a polled level into a frame number and draws that frame. The timer and paint() both ask
 * wantedFrame(), and shownFrame links them: paint() records its choice and the timer compares
 * against it. Polling begins once a strip has been handed over.
 */
#include "FilmStripComponent.h"

FilmStripComponent::FilmStripComponent (const std::atomic<float>* valueToShow, float opacityToDrawWith)
    : value (valueToShow), opacity (opacityToDrawWith)
{
}

FilmStripComponent::~FilmStripComponent() = default;

void FilmStripComponent::setImage (juce::Image newStrip, size_t frameCount)
{
    // Integer division: 100 rows in 3 frames give 33 rows each, and the last row is never shown.
    const auto frameHeight = frameCount > 0 ? newStrip.getHeight() / (int) frameCount : 0;
    setFrames (FilmstripFrames::fromImage (std::move (newStrip), frameHeight, (int) frameCount));
}

void FilmStripComponent::setFrames (std::shared_ptr<FilmstripFrames> newFrames)
{
    frames = std::move (newFrames);
    shownFrame = -1;
    repaint();
    startTimerHz (30);
}

void FilmStripComponent::timerCallback()
{
    if (wantedFrame() != shownFrame)
        repaint();
}

size_t FilmStripComponent::frameForValue (float v, size_t numFrames)
{
    // Written as max (0, v) so that a NaN also lands on the first frame.
    v = juce::jmax (0.0f, v);
    // With 4 frames, 0.5 scales to 2.0 and shows frame 2, while 1.0 scales to 4.0 and ends on
    // frame 3.
    const auto scaled = v * (float) numFrames;

    // Compared before converting: a huge level must not overflow the index.
    if (! (scaled < (float) numFrames))
        return numFrames - 1;

    return juce::jmin ((size_t) scaled, numFrames - 1);
}

int FilmStripComponent::wantedFrame() const
{
    if (frames == nullptr || frames->getNumFrames() == 0)
        return -1;

    return (int) frameForValue (value->load (std::memory_order_relaxed), (size_t) frames->getNumFrames());
}

void FilmStripComponent::paint (juce::Graphics& g)
{
    // Stores -1 while there is nothing to show, so the first real frame makes the timer repaint.
    shownFrame = wantedFrame();

    if (shownFrame < 0)
        return;

    const auto image = frames->frame (shownFrame);

    if (! image.isValid())
        return;

    g.setOpacity (opacity);
    g.drawImage (image,
                 0, 0, getWidth(), getHeight(),
                 0, 0, image.getWidth(), image.getHeight(),
                 false);
}
