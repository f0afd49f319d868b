/*
 * Checks how a slider's value becomes a frame of a knob's filmstrip and that this frame is copied
 * to the right place. The first half feeds FilmstripKnobLookAndFeel synthetic strips with one
 * colour per frame, so a painted colour identifies the frame, and also covers a null strip and
 * ranges that yield no frame. The second half builds the concrete looks and compares their drawing
 * with the embedded images. Both tables drive the same path: set the slider's range, then its
 * value, call drawRotarySlider, and inspect the pixels inside and outside the frame area.
 */
#include "WidgetTestSupport.h"

#include "BinaryData.h"
#include "CustomLookAndFeel.h"
#include "CustomLookAndFeel2.h"
#include "CustomLookAndFeel2b.h"
#include "CustomLookAndFeel2c.h"
#include "CustomLookAndFeel2d.h"
#include "CustomLookAndFeel3a.h"
#include "CustomLookAndFeel3b.h"
#include "CustomLookAndFeel4a.h"
#include "CustomLookAndFeel4b.h"
#include "CustomLookAndFeel4c.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

using namespace WidgetTestSupport;

namespace
{
    constexpr int frameW = 4, frameH = 3;

    struct FrameCase
    {
        const char* what;
        int lastFrame;
        // Empty for a linear scale; otherwise the value that should stand halfway through the
        // strip, as 5000 does in the low-pass rows.
        std::optional<double> centre;
        double minimum, maximum, interval, value;
        int expectedFrame;
    };

    // The expected frame is the value's proportion of the range times lastFrame, rounded up:
    // release 3 is 2 / 5 x 128 = 51.2, so 52, and a hair above the minimum already gives 1. With a
    // centre, the proportion is first raised to log (0.5) / log (centre's proportion). For the
    // low-pass at 1 kHz that is 0.049 to the power 0.499, about 0.222, and 0.222 x 133 = 29.6
    // gives 30.
    const FrameCase frameCases[] = {
        { "bias minimum",                  76, {},     0.0,  0.9,   0.0, 0.0,          0 },
        { "bias middle",                   76, {},     0.0,  0.9,   0.0, 0.45,        38 },
        { "bias maximum",                  76, {},     0.0,  0.9,   0.0, 0.9,         76 },
        { "bias a hair above minimum",     76, {},     0.0,  0.9,   0.0, 1.0e-9,       1 },
        { "side-chain gain middle",        76, {},     1.0,  4.0,   0.0, 2.5,         38 },
        { "gain middle",                  128, {},   -24.0, 24.0,   0.0, 0.0,         64 },
        { "gain maximum",                 128, {},   -24.0, 24.0,   0.0, 24.0,       128 },
        { "release 1",                    128, {},     1.0,  6.0,   1.0, 1.0,          0 },
        { "release 2",                    128, {},     1.0,  6.0,   1.0, 2.0,         26 },
        { "release 3",                    128, {},     1.0,  6.0,   1.0, 3.0,         52 },
        { "release 4",                    128, {},     1.0,  6.0,   1.0, 4.0,         77 },
        { "release 5",                    128, {},     1.0,  6.0,   1.0, 5.0,        103 },
        { "release 6",                    128, {},     1.0,  6.0,   1.0, 6.0,        128 },
        { "low-pass 20 Hz",               133, 5000.0, 20.0, 20000.0, 0.0, 20.0,       0 },
        { "low-pass 1 kHz",               133, 5000.0, 20.0, 20000.0, 0.0, 1000.0,    30 },
        { "low-pass 5 kHz",               133, 5000.0, 20.0, 20000.0, 0.0, 5000.0,    67 },
        { "low-pass 10 kHz",              133, 5000.0, 20.0, 20000.0, 0.0, 10000.0,   95 },
        { "low-pass 20 kHz",              133, 5000.0, 20.0, 20000.0, 0.0, 20000.0,  133 },
        { "high-pass 20 Hz",              133, 1000.0, 20.0, 20000.0, 0.0, 20.0,       0 },
        { "high-pass 20.1 Hz",            133, 1000.0, 20.0, 20000.0, 0.0, 20.1,       9 },
        { "high-pass 1 kHz",              133, 1000.0, 20.0, 20000.0, 0.0, 1000.0,    67 },
        { "high-pass 5 kHz",              133, 1000.0, 20.0, 20000.0, 0.0, 5000.0,    97 },
        { "high-pass 20 kHz",             133, 1000.0, 20.0, 20000.0, 0.0, 20000.0,  133 },
    };

    class KnobFrameTest : public ::testing::TestWithParam<FrameCase> {};
}

// A strip with one colour per frame tells exactly which frame a draw copied.
TEST_P (KnobFrameTest, CopiesTheFrameForTheValueUnscaledAtTheContentOrigin)
{
    const auto& c = GetParam();
    // lastFrame is an index, so the strip needs one frame more: 77 frames for a last frame of 76.
    FilmstripKnobLookAndFeel look (makeStrip (frameW, frameH, c.lastFrame + 1), { frameW, frameH, c.lastFrame, c.centre });

    juce::Slider slider;
    // The range has to be set first, because setValue limits the value to the range in force at
    // that moment.
    slider.setRange (c.minimum, c.maximum, c.interval);
    slider.setValue (c.value, juce::dontSendNotification);

    // Size, position proportion and angles are nonsense on purpose: only the
    // value and the range may count.
    const juce::Rectangle<int> frameArea (3, 2, frameW, frameH);
    // The 12 x 9 image leaves a transparent margin on all four sides of the 4 x 3 frame at (3, 2),
    // so a shifted or stretched copy shows up.
    const auto image = render (12, 9, [&] (juce::Graphics& g) {
        look.drawRotarySlider (g, frameArea.getX(), frameArea.getY(), 1, 500, 0.93f, -2.0f, 9.0f, slider);
    });

    EXPECT_TRUE (allPixelsAre (image, frameArea, frameColour (c.expectedFrame)));
    EXPECT_TRUE (transparentOutside (image, frameArea));
}

INSTANTIATE_TEST_SUITE_P (Rules, KnobFrameTest, ::testing::ValuesIn (frameCases), [] (const auto& info) {
    std::string name (info.param.what);
    // GoogleTest accepts only letters, digits and underscores here, and names must stay distinct:
    // "high-pass 20.1 Hz" becomes high_pass_20_1_Hz. The cast matters because isalnum is undefined
    // for negative char values.
    std::replace_if (name.begin(), name.end(), [] (char ch) { return ! std::isalnum ((unsigned char) ch); }, '_');
    return name;
});

TEST (KnobLook, NullStripDrawsNothing)
{
    FilmstripKnobLookAndFeel look ({}, { frameW, frameH, 76, {} });
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5, juce::dontSendNotification);

    const auto image = render (8, 8, [&] (juce::Graphics& g) { look.drawRotarySlider (g, 0, 0, 8, 8, 0.5f, 0.0f, 1.0f, slider); });

    EXPECT_TRUE (transparentOutside (image, {}));
}

TEST (KnobLook, RangesWithoutAFiniteFrameGiveNone)
{
    FilmstripKnobLookAndFeel linear (makeStrip (frameW, frameH, 77), { frameW, frameH, 76, {} });
    FilmstripKnobLookAndFeel skewed (makeStrip (frameW, frameH, 134), { frameW, frameH, 133, 1000.0 });

    // In a range of zero length the proportion is 0 / 0, which is not a number and cannot be
    // turned into a frame index.
    EXPECT_FALSE (linear.frameFor (1.0, 1.0, 1.0).has_value());
    EXPECT_FALSE (skewed.frameFor (1000.0, 1000.0, 1000.0).has_value());
    // Here the exponent log (0.5) / log (980 / 480) is negative, so a proportion of 0 at the
    // minimum would become infinite.
    EXPECT_FALSE (skewed.frameFor (20.0, 20.0, 500.0).has_value()); // centre above the range
}

namespace
{
    struct EmbeddedCase
    {
        const char* className;
        // A factory rather than an object, so the look is built when the test body runs and not
        // during static initialisation.
        std::function<std::unique_ptr<FilmstripKnobLookAndFeel>()> make;
        const char* data;
        int size;
        // frames is a count, unlike FrameCase::lastFrame, so the last valid index is frames - 1.
        int frameWidth, frameHeight, frames;
        double minimum, maximum, middleValue;
        int middleFrame;
    };

    template <typename Look>
    std::function<std::unique_ptr<FilmstripKnobLookAndFeel>()> maker()
    {
        // The lambda returns a unique_ptr to the concrete look, which std::function converts to
        // the base pointer; that lets looks of different types share one table.
        return [] { return std::make_unique<Look>(); };
    }

    // The number in a resource name need not be its frame count: BIAS_x76_png holds 77 frames,
    // Threshold_x129_png 129. The middle values follow the same rounding up as above: 4.0 in the
    // range 1 to 6 is 0.6 x 128 = 76.8, frame 77, and a filter at its centre is 0.5 x 133 = 66.5,
    // frame 67.
    const EmbeddedCase embeddedCases[] = {
        { "CustomLookAndFeel",   maker<CustomLookAndFeel>(),   BinaryData::BIAS_x76_png,           BinaryData::BIAS_x76_pngSize,           110, 125,  77, 0.0,  0.9,      0.45,   38 },
        { "CustomLookAndFeel2",  maker<CustomLookAndFeel2>(),  BinaryData::Threshold_x129_png,     BinaryData::Threshold_x129_pngSize,     299, 293, 129, 0.0,  1.0,      0.5,    64 },
        { "CustomLookAndFeel2b", maker<CustomLookAndFeel2b>(), BinaryData::Sidechain_Gain_x76_png, BinaryData::Sidechain_Gain_x76_pngSize, 110, 125,  77, 1.0,  4.0,      2.5,    38 },
        { "CustomLookAndFeel2c", maker<CustomLookAndFeel2c>(), BinaryData::LP_Filter_x134_png,     BinaryData::LP_Filter_x134_pngSize,     110, 125, 134, 20.0, 20000.0, 5000.0, 67 },
        { "CustomLookAndFeel2d", maker<CustomLookAndFeel2d>(), BinaryData::HP_Filter_x134_png,     BinaryData::HP_Filter_x134_pngSize,     110, 125, 134, 20.0, 20000.0, 1000.0, 67 },
        { "CustomLookAndFeel3a", maker<CustomLookAndFeel3a>(), BinaryData::Input_Gain_x129_png,    BinaryData::Input_Gain_x129_pngSize,    299, 293, 129, -24.0, 24.0,    0.0,    64 },
        { "CustomLookAndFeel3b", maker<CustomLookAndFeel3b>(), BinaryData::Output_Gain_x129_png,   BinaryData::Output_Gain_x129_pngSize,   299, 293, 129, -24.0, 24.0,    0.0,    64 },
        { "CustomLookAndFeel4a", maker<CustomLookAndFeel4a>(), BinaryData::Knee_x129_png,          BinaryData::Knee_x129_pngSize,          288, 288, 129, 0.0,  1.0,      0.5,    64 },
        { "CustomLookAndFeel4b", maker<CustomLookAndFeel4b>(), BinaryData::Release_x129_png,       BinaryData::Release_x129_pngSize,       334, 306, 129, 1.0,  6.0,      4.0,    77 },
        { "CustomLookAndFeel4c", maker<CustomLookAndFeel4c>(), BinaryData::Mix_x129_png,           BinaryData::Mix_x129_pngSize,           296, 283, 129, 0.0,  1.0,      0.5,    64 },
    };

    class EmbeddedKnobTest : public ::testing::TestWithParam<EmbeddedCase> {};
}

// Each look draws its own embedded strip with its own frame size and count:
// the first, middle and last frames appear unscaled in the top-left corner of a
// slider larger than the frame, and nothing else is painted.
TEST_P (EmbeddedKnobTest, DrawsItsOwnStripsFrames)
{
    const auto& c = GetParam();
    const auto look = c.make();

    const auto embedded = juce::ImageCache::getFromMemory (c.data, c.size);
    ASSERT_TRUE (embedded.isValid());
    // Compares addresses, not contents, so two resources with identical bytes would still be told
    // apart.
    EXPECT_EQ (look->filmstrip().source(), (const void*) c.data) << "the look draws from another resource";
    // This wait has to come before the first draw: FilmstripFrames hands out null images until its
    // strip is packed.
    juce::SharedResourcePointer<EditorArtwork>()->waitUntilReady();
    ASSERT_EQ (embedded.getWidth(), c.frameWidth);
    ASSERT_EQ (embedded.getHeight(), c.frameHeight * c.frames);

    juce::Slider slider;
    slider.setRange (c.minimum, c.maximum);

    const std::pair<double, int> positions[] = { { c.minimum, 0 }, { c.middleValue, c.middleFrame }, { c.maximum, c.frames - 1 } };

    for (const auto& [value, frame] : positions)
    {
        slider.setValue (value, juce::dontSendNotification);
        // The image and the slider area exceed the frame by 7 columns and 5 rows, so scaling to
        // fit or centring would paint outside frameArea.
        const auto image = render (c.frameWidth + 7, c.frameHeight + 5, [&] (juce::Graphics& g) {
            look->drawRotarySlider (g, 0, 0, c.frameWidth + 7, c.frameHeight + 5, 0.0f, 0.0f, 1.0f, slider);
        });

        const juce::Rectangle<int> frameArea (0, 0, c.frameWidth, c.frameHeight);
        // Frame n is read from row n * frameHeight of the decoded resource: frame 38 of a 125-row
        // strip starts at row 4750.
        EXPECT_TRUE (samePixels (image, frameArea, embedded, frameArea.withY (frame * c.frameHeight))) << "frame " << frame;
        EXPECT_TRUE (transparentOutside (image, frameArea)) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P (Looks, EmbeddedKnobTest, ::testing::ValuesIn (embeddedCases),
                          [] (const auto& info) { return std::string (info.param.className); });
