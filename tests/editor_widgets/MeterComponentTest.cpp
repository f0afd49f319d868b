/*
 * Drives a MeterComponent through the four atomic levels it was built on and checks its overload
 * indicators, its layout and its needles. The fixture owns the levels; a test stores new ones with
 * set, then either runs a tick by hand or renders a needle. The needle test compares against a
 * FilmStripComponent set up separately on the expected level and strip.
 */
#include "WidgetTestSupport.h"

#include "BinaryData.h"
#include "MeterComponent.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    struct MeterFixture : public ::testing::Test
    {
        std::atomic<float> a[2] { { 0.0f }, { 0.0f } };
        std::atomic<float> b[2] { { 0.0f }, { 0.0f } };
        // Declared after a and b so that the levels exist before the meter receives them and
        // outlive it on destruction.
        MeterComponent meter { a, b };

        void set (float a0, float a1, float b0, float b1)
        {
            a[0] = a0; a[1] = a1; b[0] = b0; b[1] = b1;
        }
    };
}

// Each step runs one tick; the indicator shows only above 1.0, strictly.
TEST_F (MeterFixture, OverloadIndicatorFollowsEitherLevelOfItsPair)
{
    struct Step { float a0, a1, b0, b1; bool overA, overB; };
    const Step steps[] = {
        { 1.0001f, 0.0f, 0.0f, 0.0f,  true,  false },
        { 1.0f,    1.0f, 0.0f, 0.0f,  false, false },
        { 0.0f,    1.5f, 0.0f, 1.0f,  true,  false },
        { 0.0f,    0.0f, 2.0f, 0.0f,  false, true  },
        { 0.0f,    0.0f, 1.0f, 1.0f,  false, false },
        { 0.5f,    1.1f, 0.0f, 1.01f, true,  true  },
    };

    for (const auto& s : steps)
    {
        set (s.a0, s.a1, s.b0, s.b1);
        // Called directly, so each step gets its tick without a running message loop or any
        // waiting.
        meter.timerCallback();
        // isVisible reads the component's own flag, so this works although the meter is not on
        // screen.
        EXPECT_EQ (meter.overA.isVisible(), s.overA) << s.a0 << ", " << s.a1;
        EXPECT_EQ (meter.overB.isVisible(), s.overB) << s.b0 << ", " << s.b1;
    }

    EXPECT_TRUE (meter.isTimerRunning());
}

TEST_F (MeterFixture, PlacesTwoNeedlesAtFixedBoundsWhateverItsSize)
{
    for (const auto size : { juce::Point<int> (10, 10), juce::Point<int> (2000, 1500) })
    {
        meter.setSize (size.x, size.y);
        ASSERT_EQ (meter.getNumChildComponents(), 2);
        EXPECT_EQ (meter.getChildComponent (0)->getBounds(), juce::Rectangle<int> (0, 0, 425, 445));
        EXPECT_EQ (meter.getChildComponent (1)->getBounds(), juce::Rectangle<int> (0, 510, 425, 425));
    }
}

// The visible needles show element 1 of each pair, the first needle's strip
// over pair A and the second's over pair B, at full opacity.
TEST_F (MeterFixture, VisibleNeedlesShowTheSecondLevelOfEachPair)
{
    // Four different levels, so a needle wired to the wrong element or pair has a different value
    // to show.
    set (0.9f, 0.3f, 0.1f, 0.7f);
    // 935 is the lower edge of the second needle, 510 + 425.
    meter.setSize (425, 935);

    struct Needle { int child; const char* data; int size; std::atomic<float>* level; };
    const Needle needles[] = {
        { 0, BinaryData::VU1_x77_png, BinaryData::VU1_x77_pngSize, &a[1] },
        { 1, BinaryData::VU2_x77_png, BinaryData::VU2_x77_pngSize, &b[1] },
    };

    for (const auto& n : needles)
    {
        auto* shown = meter.getChildComponent (n.child);
        FilmStripComponent reference (n.level, 1.0f);
        reference.setImage (juce::ImageCache::getFromMemory (n.data, n.size), 77);
        // The sizes must match because the two renderings are compared pixel for pixel.
        reference.setSize (shown->getWidth(), shown->getHeight());

        const auto shownImage = renderComponent (*shown);
        EXPECT_TRUE (samePixels (shownImage, shownImage.getBounds(), renderComponent (reference), shownImage.getBounds()))
            << "needle " << n.child;
    }
}
