#pragma once

#include <JuceHeader.h>

/** Reads back what the X server shows, whichever client drew it: a plug-in
    draws its editor through a connection of its own, so the host's JUCE
    never sees those pixels. */
class ScreenCapture
{
public:
    /** Connects to the display that DISPLAY names. */
    ScreenCapture();
    ~ScreenCapture();

    bool isConnected() const noexcept { return display != nullptr; }

    /** The pixels of an area of the screen, in screen coordinates. */
    juce::Image grab (juce::Rectangle<int> area) const;

private:
    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ScreenCapture)
};
