/*
 * Draws strips of plainly coloured frames, renders components off screen and compares the
 * resulting pixels, so a widget test can tell which frame was drawn and where. A test builds its
 * artwork with makeStrip, paints through render or renderComponent, and recognises a frame by
 * asking allPixelsAre for the same frameColour the strip was filled with. The comparison functions
 * stop at the first mismatch and return its position and colour as a GoogleTest result.
 */
#include "WidgetTestSupport.h"

namespace WidgetTestSupport
{
    // The frame number is written in base 6, lowest digit in red: frame 45 is 3 + 1 * 6 + 1 * 36,
    // which gives (153, 51, 51). Frame 216 would repeat frame 0.
    juce::Colour frameColour (int frame)
    {
        // Six levels per channel, 51 apart, so frames stay apart when resampled.
        const auto level = [] (int digit) { return (juce::uint8) (51 * (digit % 6)); };
        return juce::Colour (level (frame), level (frame / 6), level (frame / 36), (juce::uint8) 0xff);
    }

    juce::Colour leftoverColour()
    {
        // Its blue of 0x80 is 128, not a multiple of 51, so frameColour cannot produce it.
        return juce::Colour (0xffff0080);
    }

    juce::Image makeStrip (int width, int frameHeight, int frames, int leftoverRows)
    {
        juce::Image strip (juce::Image::ARGB, width, frameHeight * frames + leftoverRows, true);

        for (int y = 0; y < strip.getHeight(); ++y)
        {
            // Rows map to frames by integer division, so frameHeight must be above zero. With 3
            // frames of 10 rows, row 29 is still frame 2 and row 30 gives 3, the first left-over
            // row.
            const auto frame = y / frameHeight;
            const auto colour = frame < frames ? frameColour (frame) : leftoverColour();

            for (int x = 0; x < width; ++x)
                strip.setPixelAt (x, y, colour);
        }

        return strip;
    }

    juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
    {
        // Cleared on creation, so pixels that draw leaves alone stay transparent;
        // transparentOutside depends on that.
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    }

    juce::Image renderComponent (juce::Component& component)
    {
        // The image takes the component's current size, so set its bounds first. Passing true
        // ignores the component's own alpha.
        return render (component.getWidth(), component.getHeight(),
                       [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
    }

    static juce::String describe (int x, int y, juce::Colour found)
    {
        return "pixel (" + juce::String (x) + ", " + juce::String (y) + ") is " + found.toDisplayString (true);
    }

    static bool near (juce::Colour a, juce::Colour b, int tolerance)
    {
        const auto close = [tolerance] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q) <= tolerance; };
        return close (a.getAlpha(), b.getAlpha()) && close (a.getRed(), b.getRed())
            && close (a.getGreen(), b.getGreen()) && close (a.getBlue(), b.getBlue());
    }

    ::testing::AssertionResult allPixelsAre (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour,
                                             int tolerance)
    {
        // An empty area passes without reading a pixel.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto found = image.getPixelAt (x, y); ! near (found, colour, tolerance))
                    return ::testing::AssertionFailure() << describe (x, y, found)
                                                         << ", expected " << colour.toDisplayString (true);

        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult samePixels (const juce::Image& a, juce::Rectangle<int> areaA,
                                           const juce::Image& b, juce::Rectangle<int> areaB)
    {
        // Checked first, because the loops below walk both areas with the offsets of areaA alone.
        if (areaA.getWidth() != areaB.getWidth() || areaA.getHeight() != areaB.getHeight())
            return ::testing::AssertionFailure() << "areas differ in size";

        for (int dy = 0; dy < areaA.getHeight(); ++dy)
            for (int dx = 0; dx < areaA.getWidth(); ++dx)
            {
                const auto pa = a.getPixelAt (areaA.getX() + dx, areaA.getY() + dy);
                const auto pb = b.getPixelAt (areaB.getX() + dx, areaB.getY() + dy);

                // The match is exact, and a failure is reported at its position in a, not in b.
                if (pa != pb)
                    return ::testing::AssertionFailure() << describe (areaA.getX() + dx, areaA.getY() + dy, pa)
                                                         << " but its counterpart is " << pb.toDisplayString (true);
            }

        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult transparentOutside (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (! area.contains (x, y))
                    if (const auto found = image.getPixelAt (x, y); ! found.isTransparent())
                        return ::testing::AssertionFailure() << describe (x, y, found);

        return ::testing::AssertionSuccess();
    }
}
