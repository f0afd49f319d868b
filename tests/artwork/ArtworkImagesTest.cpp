/*
 * Runs the artwork generator once into a temporary folder and checks the PNG files it leaves
 * there: their sizes, their pixels and the editor preview composed from them. The fixture's tests
 * share that folder and only read the generated pictures, so they do not depend on each other's
 * order. Multi-frame pictures are vertical strips in which frame k starts k frame heights down,
 * and the tests work out where to probe from the same layout and scale types that describe the
 * controls. The ArtworkScales tests need no files: they check the arithmetic that turns a value
 * into a position, an angle or a frame.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ButtonPainter.h"
#include "ControlLayout.h"
#include "EditorPreview.h"
#include "ImageArtwork.h"
#include "KnobPainter.h"
#include "VuMeterPainter.h"

namespace
{
struct ImageSize
{
    const char* fileName;
    int width, height;
};

// Heights cover the whole strip, not one frame: 16750 is 134 frames of 125 pixels, 34265 is 77
// frames of 445. A changed frame size or frame count must be carried over here by hand.
constexpr ImageSize imageSizes[] = {
    { "HP Filter_x134.png", 110, 16750 },       { "LP Filter_x134.png", 110, 16750 },
    { "Sidechain_Button.png", 248, 496 },        { "bg_2.png", 2808, 1258 },
    { "VU2_x77.png", 425, 34265 },               { "VU1_x77.png", 425, 34265 },
    { "Osterlind_delete_55x55px.png", 56, 111 }, { "Osterlind_left_55x55px.png", 56, 111 },
    { "Osterlind_right_55x55px.png", 56, 111 },  { "Osterlind_save_55x55px.png", 56, 111 },
    { "BIAS_x76.png", 110, 9625 },               { "Input Gain_x129.png", 299, 37797 },
    { "Led2.png", 85, 170 },                     { "Knee_x129.png", 288, 37152 },
    { "Led.png", 85, 170 },                      { "Output Gain_x129.png", 299, 37797 },
    { "Release_x129.png", 334, 39474 },          { "Sidechain Gain_x76.png", 110, 9625 },
    { "Mix_x129.png", 296, 36507 },              { "Sidechain_A.png", 90, 182 },
    { "Sidechain_B.png", 90, 182 },              { "Sidechain_C.png", 90, 182 },
    { "StereoLink_Switch.png", 93, 202 },        { "Threshold_x129.png", 299, 37797 },
};

// The gap between red and blue is what separates amber from white or grey: white passes the first
// three conditions but has a gap of 0.
bool isAmberLit (juce::Colour c) { return c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() > 110 && c.getRed() - c.getBlue() > 60; }
// Brightness is the largest colour channel, so 0.7 means a channel above about 178 of 255. The hue
// does not matter, and lit amber counts as bright too.
bool isBright (juce::Colour c)   { return c.getAlpha() > 200 && c.getBrightness() > 0.7f; }

// The generator is slow enough that every test shares one run of it.
class ArtworkImages : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // createTempFile only picks an unused name and creates nothing, so the directory has to be
        // made before the generator can write into it.
        folder = juce::File::createTempFile ("artwork-images");
        folder.createDirectory();
        written = writeImageResources (folder);
    }

    static void TearDownTestSuite() { folder.deleteRecursively(); }

    // A file that is missing or cannot be decoded gives a null image of size 0 x 0, not an error,
    // so a test needs at least one check that such an image fails.
    static juce::Image load (const juce::String& name) { return juce::ImageFileFormat::loadFrom (folder.getChildFile (name)); }

    static juce::File folder;
    // The generator's own verdict on its run, false until the suite has been set up.
    static bool written;
};

juce::File ArtworkImages::folder;
bool ArtworkImages::written = false;

/** The picture as JUCE's own PNG writer and reader give it back. */
juce::Image throughJucePng (const juce::Image& painted)
{
    // JUCE keeps ARGB pixels premultiplied by alpha while PNG stores them unpremultiplied, so
    // half-transparent pixels can change slightly on the way. Sending the painted picture through
    // the same conversion keeps that rounding out of the comparison.
    juce::MemoryOutputStream encoded;
    juce::PNGImageFormat().writeImageToStream (painted, encoded);
    return juce::ImageFileFormat::loadFrom (encoded.getData(), encoded.getDataSize());
}

/** Both pictures, of one size and format, hold the same bytes row by row. */
::testing::AssertionResult sameRows (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData rowsA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData rowsB (b, juce::Image::BitmapData::readOnly);

    // Only width times pixel stride bytes of a row are picture; a row may be padded beyond that,
    // and the padding may differ. The length comes from the first picture alone, which is why the
    // caller must have compared bounds and format before.
    for (int y = 0; y < rowsA.height; ++y)
        if (std::memcmp (rowsA.getLinePointer (y), rowsB.getLinePointer (y), (size_t) (rowsA.width * rowsA.pixelStride)) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";

    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F (ArtworkImages, EveryImageIsAnAlphaPngAtItsSize)
{
    for (const auto& size : imageSizes)
    {
        SCOPED_TRACE (size.fileName);
        auto file = folder.getChildFile (size.fileName);
        juce::FileInputStream in (file);
        // Stops here if the file is absent, as the signature check below needs a stream to read
        // from.
        ASSERT_TRUE (in.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().canUnderstand (in));

        auto image = load (size.fileName);
        EXPECT_EQ (image.getWidth(), size.width);
        EXPECT_EQ (image.getHeight(), size.height);
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

// The files are recompressed after JUCE has written them: they must decode to
// exactly the pixels that JUCE's own file gives.
TEST_F (ArtworkImages, RecompressedFilesDecodeToTheSamePixels)
{
    ASSERT_TRUE (written);

    const auto& strips = ControlLayout::knobStrips();
    const auto bias = std::find_if (strips.begin(), strips.end(), [] (const auto& spec) { return spec.fileName == "BIAS_x76.png"; });
    // The iterator is dereferenced just below, so a renamed strip has to end the test here.
    ASSERT_NE (bias, strips.end());

    // One knob strip and one button are painted afresh as samples. The ring switch takes the size
    // of one frame, 248 x 248, and returns both frames, 248 x 496 as in the table.
    const std::pair<const char*, juce::Image> painted[] { { "BIAS_x76.png", KnobPainter (*bias).renderStrip() },
                                                          { "Sidechain_Button.png", ButtonPainter::ringSwitch (248, 248) } };

    for (const auto& [fileName, image] : painted)
    {
        const auto expected = throughJucePng (image);
        const auto shown = load (fileName);
        // Both checks are fatal because sameRows would otherwise read past the end of the smaller
        // picture.
        ASSERT_EQ (shown.getBounds(), expected.getBounds()) << fileName;
        ASSERT_EQ (shown.getFormat(), expected.getFormat()) << fileName;
        EXPECT_TRUE (sameRows (shown, expected)) << fileName;
    }
}

TEST_F (ArtworkImages, SharedPicturesAreByteIdentical)
{
    // This compares file bytes, not pixels: equal pictures that were compressed differently would
    // fail.
    EXPECT_TRUE (folder.getChildFile ("HP Filter_x134.png").hasIdenticalContentTo (folder.getChildFile ("LP Filter_x134.png")));
    EXPECT_TRUE (folder.getChildFile ("Sidechain_A.png").hasIdenticalContentTo (folder.getChildFile ("Sidechain_B.png")));
    EXPECT_TRUE (folder.getChildFile ("Sidechain_A.png").hasIdenticalContentTo (folder.getChildFile ("Sidechain_C.png")));
}

// Frame k points at k / last frame of the sweep, clockwise from the minimum,
// and the ring is lit from the knob's origin up to the pointer.
TEST_F (ArtworkImages, KnobFramesSweepFromMinimumToMaximum)
{
    for (const auto& spec : ControlLayout::knobStrips())
    {
        SCOPED_TRACE (spec.fileName);
        auto strip = load (spec.fileName);
        KnobPainter painter (spec);
        auto last = spec.numFrames - 1;

        // With 129 frames these are frames 0, 64 and 128. With 134 the middle one is 66 of 133,
        // about one degree short of straight up.
        for (auto frame : { 0, last / 2, last })
        {
            SCOPED_TRACE (frame);
            auto angle = KnobScale::angleFor ((double) frame / last);
            // Angles run clockwise from the top in radians. The frame offset is added after the
            // point on the circle is found, as the knob's centre is given within a single frame.
            auto at = [&] (float radius, float a)
            {
                auto p = spec.centre().getPointOnCircumference (radius, a);
                return strip.getPixelAt (juce::roundToInt (p.x), frame * spec.frameHeight + juce::roundToInt (p.y));
            };

            EXPECT_TRUE (isBright (at (painter.getNotchRadius(), angle)));
            // The same radius 0.35 radians (20 degrees) further on must not be bright, which shows
            // that the first probe hit the notch and not a bright band all round.
            EXPECT_FALSE (isBright (at (painter.getNotchRadius(), angle + 0.35f)));

            auto origin = spec.bipolar ? 0.0f : KnobScale::startAngle;

            // A shorter arc is too small to probe reliably. At the minimum of a knob that is not
            // bipolar there is no arc at all. Otherwise the probe goes halfway along: from -135 to
            // 0 degrees that is -67.5.
            if (std::abs (angle - origin) > 0.3f)
            {
                EXPECT_TRUE (isAmberLit (at (painter.getRingRadius(), (angle + origin) * 0.5f)));
            }

            // Past the pointer, on the side away from the origin, the ring stays dark.
            auto beyond = angle + (angle >= origin ? 0.3f : -0.3f);

            // Leaves out points beyond the ends of the sweep. At the maximum, 2.36 + 0.3 = 2.66
            // radians lies outside, so there is nothing left to be dark.
            if (std::abs (beyond) < -KnobScale::startAngle)
            {
                EXPECT_FALSE (isAmberLit (at (painter.getRingRadius(), beyond)));
            }
        }
    }
}

TEST (ArtworkScales, MarksFollowTheKnobLooksFrameRules)
{
    // Rounds up, so any value above the minimum already leaves frame 0.
    auto frameOf = [] (const KnobScale& scale, double value, int last) { return (int) std::ceil (scale.positionFor (value) * last); };

    auto lowPass = KnobScale::centreSkewed (20.0, 20000.0, 5000.0);
    EXPECT_EQ (frameOf (lowPass, 20.0, 133), 0);
    // The figures fit ((value - min) / (max - min)) to a power that puts the centre at 0.5. For
    // 1000 Hz that gives 0.222, times 133 is 29.55, rounded up to 30.
    EXPECT_EQ (frameOf (lowPass, 1000.0, 133), 30);
    EXPECT_EQ (frameOf (lowPass, 10000.0, 133), 95);
    EXPECT_NEAR (lowPass.positionFor (5000.0), 0.5, 1.0e-6);

    auto highPass = KnobScale::centreSkewed (20.0, 20000.0, 1000.0);
    // The curve is so steep near the minimum that a tenth of a hertz reaches position 0.0604, or
    // 8.04 frames, hence frame 9.
    EXPECT_EQ (frameOf (highPass, 20.1, 133), 9);
    EXPECT_EQ (frameOf (highPass, 5000.0, 133), 97);
    EXPECT_EQ (frameOf (highPass, 20000.0, 133), 133);
    EXPECT_NEAR (highPass.positionFor (1000.0), 0.5, 1.0e-6);
    EXPECT_NEAR (KnobScale::angleFor (highPass.positionFor (1000.0)), 0.0f, 1.0e-5f);

    auto release = KnobScale::stepped (1.0, 6.0, 128);
    // Each step lands on a whole frame, rounded up: value 3 is 2/5 of 128 = 51.2, so 52. Dividing
    // by 128 is exact in binary, which allows the strict comparison below.
    const int releaseFrames[] = { 0, 26, 52, 77, 103, 128 };

    for (int value = 1; value <= 6; ++value)
        EXPECT_DOUBLE_EQ (release.positionFor (value) * 128.0, releaseFrames[value - 1]);

    auto gain = KnobScale::linear (-24.0, 24.0);
    EXPECT_DOUBLE_EQ (gain.positionFor (0.0), 0.5);
    EXPECT_FLOAT_EQ (KnobScale::angleFor (0.0), -KnobScale::angleFor (1.0));
    EXPECT_NEAR (KnobScale::angleFor (1.0) - KnobScale::angleFor (0.0), juce::degreesToRadians (270.0f), 1.0e-5f);
}

TEST (ArtworkScales, MeterScaleUsesTheProcessorsNeedleCurve)
{
    // Pairs of gain in dB and needle value. At 0 dB the linear value b is 10^(-2.9/20) = 0.716,
    // which the curve bends down to 0.656.
    const std::pair<double, double> figures[] = { { 0.0, 0.656 }, { -2.0, 0.472 }, { -6.0, 0.254 }, { -10.0, 0.142 }, { -20.0, 0.035 } };

    for (const auto& [gain, value] : figures)
        EXPECT_NEAR (VuMeterPainter::valueForGain (gain), value, 0.0015) << gain;

    // The two ends of the curve: at -200 dB b is practically 0 and a small remainder is left, and
    // at 2.9 dB b is exactly 1.
    EXPECT_NEAR (VuMeterPainter::valueForGain (-200.0), 0.000265126, 1.0e-6);
    EXPECT_NEAR (VuMeterPainter::valueForGain (2.9), 1.0, 0.002);
}

// The needle of frame k shows the value k / 77: dark on its own line, the lit face beside it.
TEST_F (ArtworkImages, MeterNeedleShowsEachFramesValue)
{
    for (const auto* name : { "VU1_x77.png", "VU2_x77.png" })
    {
        auto strip = load (name);

        for (auto frame : { 0, 38, 50, 76 })
        {
            SCOPED_TRACE (juce::String (name) + " frame " + juce::String (frame));
            // The divisor is the number of frames, not the last index as for the knobs, so frame
            // 76 shows 0.987 and no frame shows a full 1.
            auto angle = VuMeterPainter::angleFor (frame / 77.0);
            auto at = [&] (float a)
            {
                auto p = VuMeterPainter::needlePivot().getPointOnCircumference (200.0f, a);
                return strip.getPixelAt (juce::roundToInt (p.x), frame * VuMeterPainter::frameHeight + juce::roundToInt (p.y));
            };

            // At radius 200 the second probe is 16 pixels to the side of the needle. It also
            // catches a picture that failed to load, whose pixels read as transparent black and
            // would pass as a dark needle.
            EXPECT_LT (at (angle).getBrightness(), 0.25f);
            EXPECT_GT (at (angle - 0.08f).getBrightness(), 0.5f);
        }
    }
}

TEST_F (ArtworkImages, TwoFrameButtonsShowTheirSecondFrameDifferently)
{
    for (const auto& button : ControlLayout::buttons())
    {
        SCOPED_TRACE (button.fileName);
        auto image = load (button.fileName);
        // Rounds down for an odd height: 111 gives 55, and the last row is left out of the
        // comparison.
        auto frameHeight = image.getHeight() / 2;
        int changed = 0;

        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() != image.getPixelAt (x, y + frameHeight).getARGB())
                    ++changed;

        // More than a twentieth of the frame must differ, so a few stray pixels do not count as a
        // second state. An image that failed to load gives 0 > 0 and fails as well.
        EXPECT_GT (changed, image.getWidth() * frameHeight / 20);
    }
}

TEST_F (ArtworkImages, PreviewComposesTheWholeEditor)
{
    juce::File preview (OSTERLIND_ARTWORK_PREVIEW);
    preview.getParentDirectory().createDirectory();
    writeEditorPreview (folder, preview);

    auto composed = juce::ImageFileFormat::loadFrom (preview);
    ASSERT_EQ (composed.getWidth(), ControlLayout::width);
    ASSERT_EQ (composed.getHeight(), ControlLayout::height);
    // The writer also leaves a half-size copy beside the preview, under this fixed name.
    EXPECT_EQ (juce::ImageFileFormat::loadFrom (preview.getSiblingFile ("editor-preview_half.png")).getWidth(), ControlLayout::width / 2);

    // Every control shows over the panel at its design rectangle.
    auto background = load ("bg_2.png");

    for (const auto& knob : ControlLayout::knobs())
    {
        // One pixel at the centre is enough: if the knob had not been drawn, the bare panel would
        // show there.
        auto c = knob.centre().toInt();
        EXPECT_NE (composed.getPixelAt (c.x, c.y).getARGB(), background.getPixelAt (c.x, c.y).getARGB()) << knob.label;
    }
}
