/*
 * Checks a component that draws one frame of a vertical strip, picked by an atomic float that the
 * test owns and changes. Each frame is recognised by its colour, so the rendered pixels tell which
 * one was drawn. The expected frame is the value times 77, cut to a whole number and held between
 * 0 and 76. The first tests render directly at given values; the last ones let the component's
 * timer run on the message loop and count the repaints it asks for.
 */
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
    // The component gets the address and reads through it at each paint, so the value is declared
    // first and outlives it.
    std::atomic<float> level { GetParam().value };
    FilmStripComponent strip (&level, 1.0f);
    strip.setImage (needleStrip(), frames);
    // Stretches a frame of 5 by 4 by different factors in width and height, so a draw that kept
    // the proportions would leave part of the area uncovered.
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
    // With an empty rectangle as the permitted area, no pixel at all may be painted.
    EXPECT_TRUE (transparentOutside (renderComponent (strip), {}));

    strip.setImage (needleStrip(), frames);
    EXPECT_TRUE (strip.isTimerRunning());
    // Timers take whole milliseconds, so 30 Hz becomes 33.
    EXPECT_EQ (strip.getTimerInterval(), 1000 / 30);
}

TEST (FilmStrip, ReadsTheValueAtEveryPaint)
{
    std::atomic<float> level { 0.0f };
    FilmStripComponent strip (&level, 1.0f);
    strip.setImage (needleStrip(), frames);
    strip.setSize (5, 4);

    EXPECT_TRUE (allPixelsAre (renderComponent (strip), { 0, 0, 5, 4 }, frameColour (0), stretchTolerance));
    // No message loop runs between the two renders, so no timer tick can pass this on: painting
    // itself has to read the value. 0.75 * 77 is 57.75, which is frame 57.
    level.store (0.75f);
    EXPECT_TRUE (allPixelsAre (renderComponent (strip), { 0, 0, 5, 4 }, frameColour (57), stretchTolerance));
}

TEST (FilmStrip, DrawsWithItsOpacity)
{
    std::atomic<float> level { 0.5f };
    FilmStripComponent strip (&level, 0.5f);
    strip.setImage (needleStrip(), frames);
    strip.setSize (5, 4);

    // Looks at the inner 3 by 2 pixels only and leaves out the border, where blending at the edges
    // could disturb the halved alpha.
    EXPECT_TRUE (allPixelsAre (renderComponent (strip), { 1, 1, 3, 2 }, frameColour (38).withAlpha (0.5f), stretchTolerance));
}

namespace
{
    /** Stands in for the component's cached image: counts every repaint the
        component asks for, and paints the component itself when rendered. */
    struct RepaintCounter : public juce::CachedComponentImage
    {
        explicit RepaintCounter (juce::Component& c) : component (c) {}

        void paint (juce::Graphics& g) override { component.paint (g); }
        // Returning false ends the request here; JUCE passes it on towards the window only when
        // the answer is true.
        bool invalidateAll() override { ++repaints; return false; }
        bool invalidate (const juce::Rectangle<int>&) override { ++repaints; return false; }
        void releaseResources() override {}

        juce::Component& component;
        int repaints = 0;
    };

    // Long enough for several ticks of the 30 Hz poll.
    void pollForAWhile() { juce::MessageManager::getInstance()->runDispatchLoopUntil (250); }

    struct MoveCase
    {
        const char* name;
        float from, to;
        bool repaints;
    };

    class FilmStripRepaintTest : public ::testing::TestWithParam<MoveCase> {};
}

TEST_P (FilmStripRepaintTest, RepaintsOnlyWhenTheShownFrameChanges)
{
    std::atomic<float> level { GetParam().from };
    FilmStripComponent strip (&level, 1.0f);
    strip.setImage (needleStrip(), frames);
    strip.setSize (5, 4);
    // JUCE drops the repaint requests of an invisible component, and the counter would then stay
    // at zero whatever the strip did.
    strip.setVisible (true);

    auto* counter = new RepaintCounter (strip);
    // The component takes ownership of the counter, so it is not deleted here and the raw pointer
    // is good only while the strip exists.
    strip.setCachedComponentImage (counter);
    // Draws the starting frame once, so that the polls which follow have a shown frame to stand
    // still at.
    renderComponent (strip);

    // Discards the requests made during setup, so that only those from polling are counted.
    counter->repaints = 0;
    pollForAWhile();
    EXPECT_EQ (counter->repaints, 0) << "while the value stands still";

    level.store (GetParam().to);
    pollForAWhile();

    if (GetParam().repaints)
    {
        EXPECT_GT (counter->repaints, 0);
        // Every row that repaints ends at 0.75, which is why frame 57 can be written out. A row
        // with another target would need its own frame.
        EXPECT_TRUE (allPixelsAre (renderComponent (strip), { 0, 0, 5, 4 }, frameColour (57), stretchTolerance));

        // Drawn once at its new frame, it is idle again.
        counter->repaints = 0;
        pollForAWhile();
        EXPECT_EQ (counter->repaints, 0) << "after the new frame was drawn";
    }
    else
    {
        EXPECT_EQ (counter->repaints, 0);
    }
}

// 0.5 and 0.505 give 38.5 and 38.885, both frame 38, while 1.0 and 5.0 are both held at 76, so
// neither move shows. A value of -1.0 is held at frame 0, and leaving it for 0.75 is a visible
// change.
INSTANTIATE_TEST_SUITE_P (Moves, FilmStripRepaintTest,
                          ::testing::Values (MoveCase { "ToAnotherFrame", 0.5f, 0.75f, true },
                                             MoveCase { "WithinItsFrame", 0.5f, 0.505f, false },
                                             MoveCase { "BeyondTheLastFrame", 1.0f, 5.0f, false },
                                             MoveCase { "FromBelowTheFirstFrame", -1.0f, 0.75f, true }),
                          [] (const auto& info) { return std::string (info.param.name); });
