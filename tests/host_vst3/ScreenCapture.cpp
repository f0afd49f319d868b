// Xlib's Font, Time and Drawable would meet JUCE's in the global namespace.
#define DONT_SET_USING_JUCE_NAMESPACE 1
#include "ScreenCapture.h"

// After JUCE: Xlib's macros (None, Bool, Status...) would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
Display* asDisplay (void* display) { return static_cast<Display*> (display); }
} // namespace

ScreenCapture::ScreenCapture()
    : display (XOpenDisplay (nullptr))
{
}

ScreenCapture::~ScreenCapture()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

juce::Image ScreenCapture::grab (juce::Rectangle<int> area) const
{
    if (display == nullptr || area.isEmpty())
        return {};

    auto* x = asDisplay (display);
    auto* image = XGetImage (x, DefaultRootWindow (x), area.getX(), area.getY(),
                             static_cast<unsigned int> (area.getWidth()), static_cast<unsigned int> (area.getHeight()),
                             AllPlanes, ZPixmap);

    if (image == nullptr)
        return {};

    juce::Image result (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

    for (int y = 0; y < area.getHeight(); ++y)
        for (int px = 0; px < area.getWidth(); ++px)
            result.setPixelAt (px, y, juce::Colour (static_cast<juce::uint32> (XGetPixel (image, px, y)) | 0xff000000u));

    XDestroyImage (image);
    return result;
}
