#include "WidgetTestSupport.h"

#include "FilmStripComponent.h"

#include <gtest/gtest.h>

#include <limits>

using namespace WidgetTestSupport;

namespace
{
    constexpr int frames = 77;

    // A stretched draw blends its last column a little.
    constexpr int stretchTolerance = 4;

    // 77 frames of 4 rows with 3 left-over rows below, stretched over a larger
    // component.
    juce::Image needleStrip() { return makeStrip (5, 4, frames, 3); }

    struct ValueCase { float value; int frame; };
    class FilmStripFrameTest : public ::testing::TestWithParam<ValueCase> {};
}

TEST_P (FilmStripFrameTest, ShowsTheFrameCoveringTheValue)
{
    std::atomic<float> level { GetParam().value };
    FilmStripComponent strip (&level, 1.0f);
    strip.setImage (needleStrip(), frames);
    strip.setSize (20, 30);

    EXPECT_TRUE (allPixelsAre (renderComponent (strip), { 0, 0, 20, 30 }, frameColour (GetParam().frame), stretchTolerance));
}

INSTANTIATE_TEST_SUITE_P (Values, FilmStripFrameTest,
                          ::testing::Values (ValueCase { -0.5f, 0 },
                                             ValueCase { 0.0f, 0 },
                                             ValueCase { 0.0129f, 0 },
                                             ValueCase { 0.013f, 1 },
                                             ValueCase { 0.5f, 38 },
                                             ValueCase { 0.999f, 76 },
                                             ValueCase { 1.0f, 76 },
                                             ValueCase { 1000.0f, 76 },
                                             ValueCase { 3.0e38f, 76 },
                                             ValueCase { std::numeric_limits<float>::infinity(), 76 },
                                             ValueCase { std::numeric_limits<float>::quiet_NaN(), 0 }));

TEST (FilmStrip, IsInertUntilItHasAnImage)
{
    std::atomic<float> level { 0.5f };
    FilmStripComponent strip (&level, 1.0f);
    strip.setSize (20, 30);

    EXPECT_FALSE (strip.isTimerRunning());
    EXPECT_FALSE (strip.isVisible());
    EXPECT_TRUE (transparentOutside (renderComponent (strip), {}));

    strip.setImage (needleStrip(), frames);
    EXPECT_TRUE (strip.isTimerRunning());
    EXPECT_EQ (strip.getTimerInterval(), 1000 / 30);
}

TEST (FilmStrip, ReadsTheValueAtEveryPaint)
{
    std::atomic<float> level { 0.0f };
    FilmStripComponent strip (&level, 1.0f);
    strip.setImage (needleStrip(), frames);
    strip.setSize (5, 4);

    EXPECT_TRUE (allPixelsAre (renderComponent (strip), { 0, 0, 5, 4 }, frameColour (0), stretchTolerance));
    level.store (0.75f);
    EXPECT_TRUE (allPixelsAre (renderComponent (strip), { 0, 0, 5, 4 }, frameColour (57), stretchTolerance));
}

TEST (FilmStrip, DrawsWithItsOpacity)
{
    std::atomic<float> level { 0.5f };
    FilmStripComponent strip (&level, 0.5f);
    strip.setImage (needleStrip(), frames);
    strip.setSize (5, 4);

    EXPECT_TRUE (allPixelsAre (renderComponent (strip), { 1, 1, 3, 2 }, frameColour (38).withAlpha (0.5f), stretchTolerance));
}
