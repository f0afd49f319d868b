/*
 * Checks that FilmstripFrames gives back the frames of a strip exactly as they went in, whether
 * the strip is packed or handed over already decoded. noiseStrip makes the input, pack or
 * fromImage takes it, and samePixels compares a returned frame with the matching rows of the
 * input, frame n starting at row n * frameHeight. pack has to run before frames can be read: until
 * then the object reports not ready, no frames and null images.
 */
#include "FilmstripFrames.h"

#include <gtest/gtest.h>

namespace
{
    /** A strip of pseudo-random pixels: nothing a packer could take for
        granted, and every frame different from the others. */
    juce::Image noiseStrip (juce::Image::PixelFormat format, int width, int height)
    {
        // Left uncleared because the loops below write every pixel.
        juce::Image strip (format, width, height, false);
        const juce::Image::BitmapData data (strip, juce::Image::BitmapData::writeOnly);
        juce::Random random (1234);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto alpha = format == juce::Image::ARGB ? (juce::uint8) random.nextInt (256) : (juce::uint8) 255;
                // C++ does not fix the order in which these calls run, so channels may differ
                // between compilers; the tests compare with the strip itself and do not depend on
                // it.
                data.setPixelColour (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                         (juce::uint8) random.nextInt (256), alpha));
            }

        return strip;
    }

    ::testing::AssertionResult samePixels (const juce::Image& strip, int top, const juce::Image& frame)
    {
        // Both sides go through getPixelAt, so the rounding caused by JUCE's premultiplied ARGB
        // storage is the same for both and equality can be exact.
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
                if (frame.getPixelAt (x, y).getARGB() != strip.getPixelAt (x, top + y).getARGB())
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y;

        return ::testing::AssertionSuccess();
    }

    struct StripCase
    {
        const char* name;
        juce::Image::PixelFormat format;
        int width, frameHeight, frames, leftoverRows;
    };

    class FilmstripPackingTest : public ::testing::TestWithParam<StripCase> {};
}

TEST_P (FilmstripPackingTest, EveryFrameComesBackPixelForPixel)
{
    const auto& c = GetParam();
    const auto strip = noiseStrip (c.format, c.width, c.frameHeight * c.frames + c.leftoverRows);

    FilmstripFrames frames (nullptr, c.frameHeight, c.frames);
    EXPECT_FALSE (frames.isReady());
    EXPECT_EQ (frames.getNumFrames(), 0);
    EXPECT_TRUE (frames.frame (0).isNull()) << "before it is packed";

    frames.pack (strip);
    ASSERT_TRUE (frames.isReady());
    ASSERT_EQ (frames.getNumFrames(), c.frames);
    // The limit is the raw 32-bit size plus 1 KB a frame: 13 x 7 x 9 x 4 + 1024 x 9 = 12492 bytes
    // for WithAlpha.
    EXPECT_LT (frames.heldBytes(), (size_t) (c.width * c.frameHeight * c.frames * 4 + 1024 * c.frames));

    // In an order that runs past the frames kept unpacked, and back.
    for (const int index : { 0, c.frames - 1, 1, c.frames / 2, 0, 2, 3, c.frames - 2, 4, 1 })
    {
        const auto frame = frames.frame (index);
        ASSERT_EQ (frame.getBounds(), juce::Rectangle<int> (c.width, c.frameHeight)) << index;
        EXPECT_TRUE (samePixels (strip, index * c.frameHeight, frame)) << "frame " << index;
    }

    EXPECT_TRUE (frames.frame (-1).isNull());
    // With 10 frames of 4 rows and 3 rows left over, index 10 would start at row 40 of 43.
    EXPECT_TRUE (frames.frame (c.frames).isNull()) << "the left-over rows are no frame";
}

INSTANTIATE_TEST_SUITE_P (Strips, FilmstripPackingTest,
                          ::testing::Values (StripCase { "WithAlpha", juce::Image::ARGB, 13, 7, 9, 0 },
                                             StripCase { "WithoutAlpha", juce::Image::RGB, 11, 5, 8, 0 },
                                             StripCase { "WithLeftOverRows", juce::Image::ARGB, 6, 4, 10, 3 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (FilmstripFrames, AStripThatDidNotDecodeIsReadyWithNoFrames)
{
    FilmstripFrames frames (nullptr, 4, 10);
    // A null strip still ends the wait: ready, but with no frames to draw.
    frames.pack ({});

    EXPECT_TRUE (frames.isReady());
    EXPECT_EQ (frames.getNumFrames(), 0);
    EXPECT_TRUE (frames.frame (0).isNull());
}

TEST (FilmstripFrames, ADecodedStripIsShownAsItStands)
{
    const auto strip = noiseStrip (juce::Image::ARGB, 5, 12);
    const auto frames = FilmstripFrames::fromImage (strip, 4, 3);

    ASSERT_TRUE (frames->isReady());
    ASSERT_EQ (frames->getNumFrames(), 3);
    EXPECT_TRUE (samePixels (strip, 8, frames->frame (2)));
}
