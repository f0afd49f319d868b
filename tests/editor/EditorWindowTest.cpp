/*
 * Checks the editor's window: the size it opens at, how that size survives closing, the limits on
 * resizing, where each child sits and how the background is painted. The expected numbers come
 * from a design space of 2808 by 1258, in which the child rectangles are written and which a ratio
 * or a window width scales. A test that needs a certain opening size stores a ratio first, because
 * the editor reads it while opening. Closing an editor stores its size again, so the order of
 * storing, opening and closing matters throughout.
 */
#include "EditorTestSupport.h"
#include "PresetBox.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
constexpr int designWidth = 2808;
constexpr int designHeight = 1258;

// Cuts off fractions instead of rounding: a ratio of 0.35 gives 982.8 by 440.3 and so 982 by 440.
juce::Rectangle<int> sizeFor (double ratio)
{
    return { (int) (ratio * designWidth), (int) (ratio * designHeight) };
}

// The bounds are in design pixels, before any scaling to the window.
struct DesignRectangle
{
    const char* child;
    juce::Rectangle<int> bounds;
};

// Every child of the window where the design space puts it.
const DesignRectangle designRectangles[] {
    { "biasKnob", { 291, 862, 110, 125 } },
    { "compKnob", { 1438, 149, 299, 293 } },
    { "sideKnob", { 2315, 153, 110, 125 } },
    { "kneeKnob", { 1443, 654, 288, 288 } },
    { "releaseKnob", { 1830, 160, 334, 306 } },
    { "mixKnob", { 1845, 662, 334, 306 } },
    { "lpfKnob", { 2315, 406, 110, 125 } },
    { "hpfKnob", { 2315, 686, 110, 125 } },
    { "inputGainKnob", { 1017, 149, 299, 293 } },
    { "outputGainKnob", { 1017, 647, 299, 293 } },
    { "presetBox", { 700, 1140, 490, 90 } },
    { "Save Button", { 1437, 1158, 55, 55 } },
    { "Delete Button", { 1631, 1158, 55, 55 } },
    { "Previous Preset Button", { 1274, 1158, 55, 55 } },
    { "Next Preset Button", { 1329, 1158, 55, 55 } },
    { "typeA Button", { 300, 477, 90, 91 } },
    { "typeB Button", { 300, 570, 90, 91 } },
    { "typeC Button", { 300, 662, 90, 91 } },
    { "typeO Button", { 303, 755, 85, 85 } },
    { "stereolock Button", { 299, 280, 93, 101 } },
    { "poweR Button", { 303, 145, 85, 85 } },
    { "sidechain Button", { 2246, 821, 248, 248 } },
    { "vuStrip1", { 480, 110, 425, 445 } },
    { "vuStrip2", { 480, 600, 425, 445 } },
    { "osBox", { 2156, 1162, 100, 60 } },
};

class EditorWindowTest : public EditorTest
{
protected:
    juce::Component* child (VevozirivAudioProcessorEditor& editor, const juce::String& name)
    {
        // The boxes and the needle strips are found by type, so the names used for them here are
        // the table's own. Any other name is looked up as a component name.
        if (name == "presetBox")
            return childOfType<PresetBox> (editor);

        if (name == "osBox")
            return oversamplingBoxOf (editor);

        // The number in the name counts from 1 and childOfType() from 0, so vuStrip2 becomes index
        // 1.
        if (name.startsWith ("vuStrip"))
            return childOfType<FilmStripComponent> (editor, name.getTrailingIntValue() - 1);

        return childNamed (editor, name);
    }
};

TEST_F (EditorWindowTest, KeepsItsSettingsInTheSharedOsterlindFile)
{
    // Name, suffix and folder decide where the file lies. An editor with other values would not
    // find a size stored earlier.
    const auto options = VevozirivAudioProcessorEditor::settingsOptions();

    EXPECT_EQ (options.applicationName, "Osterlind");
    EXPECT_EQ (options.filenameSuffix, "settings");
    EXPECT_TRUE (options.folderName.isEmpty());
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_TRUE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.getDefaultFile().getFileName(), "Osterlind.settings");
}

TEST_F (EditorWindowTest, OpensAtTheStoredRatioUnlessItWouldBeEmpty)
{
    // A null entry means that no file is written, which is a different case from a file with
    // unusable text.
    struct Case { const char* stored; double ratio; };
    const Case cases[] {
        { nullptr, 0.35 },        // no settings file yet
        { "1.0", 1.0 },
        { "0.25", 0.25 },
        { "0.5", 0.5 },
        { "2.0", 2.0 },           // the size limits bind resizing, not opening
        { "0.1", 0.1 },
        { "0", 0.35 },
        { "-3", 0.35 },
        { "not a number", 0.35 }, // reads as 0
    };

    for (const auto& c : cases)
    {
        // The editor of the row before may have stored its size on closing, so each row begins
        // without a file.
        settingsFile().deleteFile();

        if (c.stored != nullptr)
            storeSizeRatio (c.stored);

        const auto editor = openEditor();
        // The outer rows lie well outside the resizing limits: 2.0 gives 5616 by 2516, and 0.1
        // gives 280 by 125.
        EXPECT_EQ (editor->getLocalBounds(), sizeFor (c.ratio)) << (c.stored != nullptr ? c.stored : "no file");
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct ClosedSize
{
    const char* name;
    int width, height;
};

class ReopenTest : public EditorTest,
                   public ::testing::WithParamInterface<ClosedSize>
{
};

// Whatever size of the aspect ratio an editor is closed at, the next one opens
// at exactly that size, and so does every one after it.
TEST_P (ReopenTest, TheNextEditorsOpenAtTheSizeTheLastOneClosedAt)
{
    const juce::Rectangle<int> closed (GetParam().width, GetParam().height);

    {
        const auto editor = openEditor();
        editor->setSize (closed.getWidth(), closed.getHeight());
    } // closed well within the settings file's save delay

    // Each of these editors stores its size again when it closes, so a rounding error could add up
    // from one to the next. Several rounds would show such a drift.
    for (int reopen = 0; reopen < 5; ++reopen)
    {
        const auto editor = openEditor();
        ASSERT_EQ (editor->getLocalBounds(), closed) << "reopen " << reopen;
    }
}

INSTANTIATE_TEST_SUITE_P (Sizes, ReopenTest,
                          ::testing::Values (ClosedSize { "Default", 982, 440 },
                                             ClosedSize { "Quarter", 702, 314 },
                                             ClosedSize { "Half", 1404, 629 },
                                             ClosedSize { "Full", 2808, 1258 },
                                             ClosedSize { "HeightRoundedDown", 1001, 448 },
                                             ClosedSize { "HeightRoundedUp", 703, 315 },
                                             ClosedSize { "Wide", 1777, 796 },
                                             ClosedSize { "NearlyFull", 2500, 1120 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EditorWindowTest, TheFirstEditorOpensAtTheDefaultSizeAndReopensThere)
{
    // The temporary editor is destroyed at the end of this statement, so it has closed before the
    // next line opens another.
    EXPECT_EQ (openEditor()->getLocalBounds(), juce::Rectangle<int> (982, 440));
    EXPECT_EQ (openEditor()->getLocalBounds(), juce::Rectangle<int> (982, 440));
}

TEST_F (EditorWindowTest, PlacesEveryChildAtItsDesignRectangleScaledByTheWidth)
{
    struct Case { const char* stored; int width, height; };
    const Case cases[] {
        { "1.0", 2808, 1258 },
        { "0.5", 1404, 629 },
        { "0.25", 702, 314 },
        { "0.5", 1404, 900 }, // a host that ignores the aspect ratio: the width alone scales
    };

    for (const auto& c : cases)
    {
        // Needed for every row, since the previous row's editor has stored its own size by now.
        storeSizeRatio (c.stored);
        const auto editor = openEditor();
        // The first three rows already open at this size, so they check the layout as it stands
        // after opening. Only the last one really resizes.
        editor->setSize (c.width, c.height);

        // Worked out in float because the transform is compared exactly below, where extra
        // precision could change the last bit.
        const auto scale = (float) c.width / (float) designWidth;

        for (const auto& d : designRectangles)
        {
            SCOPED_TRACE (juce::String (d.child) + " at " + juce::String (c.width) + "x" + juce::String (c.height));
            auto* component = child (*editor, d.child);
            ASSERT_NE (component, nullptr);

            // Children keep their design bounds at every window size and are scaled by a transform
            // alone, so resizing never rounds their rectangles.
            EXPECT_EQ (component->getBounds(), d.bounds);
            EXPECT_TRUE (component->getTransform() == juce::AffineTransform::scale (scale));

            // Maps the child through its transform into the window. At half size, biasKnob's 291,
            // 862, 110, 125 lands on 145.5, 431, 55, 62.5, which whole-number bounds could not
            // hold.
            const auto onScreen = editor->getLocalArea (component, component->getLocalBounds().toFloat());
            const auto expected = d.bounds.toFloat() * scale;
            EXPECT_NEAR (onScreen.getX(), expected.getX(), 1.0e-3f);
            EXPECT_NEAR (onScreen.getY(), expected.getY(), 1.0e-3f);
            EXPECT_NEAR (onScreen.getWidth(), expected.getWidth(), 1.0e-3f);
            EXPECT_NEAR (onScreen.getHeight(), expected.getHeight(), 1.0e-3f);
        }
    }
}

TEST_F (EditorWindowTest, ResizingKeepsTheAspectRatioWithinAQuarterAndTheFullDesignSize)
{
    auto editor = openEditor();
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);

    EXPECT_EQ (constrainer->getFixedAspectRatio(), (double) designWidth / designHeight);
    // A quarter of the design size: 2808 / 4 is 702, and 1258 / 4 is 314.5, cut to 314.
    EXPECT_EQ (constrainer->getMinimumWidth(), 702);
    EXPECT_EQ (constrainer->getMinimumHeight(), 314);
    EXPECT_EQ (constrainer->getMaximumWidth(), designWidth);
    EXPECT_EQ (constrainer->getMaximumHeight(), designHeight);
    EXPECT_TRUE (editor->isResizable());

    // One request beyond the largest size, one below the smallest and three of another shape, so
    // that the limits and the ratio are tried separately and together.
    const juce::Rectangle<int> requests[] { { 6000, 6000 }, { 100, 40 }, { 1500, 700 }, { 900, 900 }, { 2000, 200 } };

    for (const auto& request : requests)
    {
        SCOPED_TRACE (request.toString());
        editor->setBoundsConstrained (request);

        EXPECT_GE (editor->getWidth(), 702);
        EXPECT_LE (editor->getWidth(), designWidth);
        EXPECT_GE (editor->getHeight(), 314);
        EXPECT_LE (editor->getHeight(), designHeight);
        // Both sides are whole pixels, so the height can miss the exact ratio by a fraction; one
        // pixel is allowed for that.
        EXPECT_NEAR (editor->getWidth() * designHeight / (double) designWidth, editor->getHeight(), 1.0);
    }

    // The size that the constrainer settled on must survive closing just as one set directly does.
    const auto lastSize = editor->getLocalBounds();
    editor.reset();
    EXPECT_EQ (openEditor()->getLocalBounds(), lastSize);
}
TEST_F (EditorWindowTest, PaintsTheBackgroundStretchedOverTheWholeWindow)
{
    const auto background = juce::ImageCache::getFromMemory (BinaryData::bg_2_png, BinaryData::bg_2_pngSize);
    ASSERT_TRUE (background.isValid());

    // Points that no child covers, as fractions of the window.
    const juce::Point<float> samples[] { { 0.02f, 0.02f }, { 0.5f, 0.03f }, { 0.03f, 0.5f }, { 0.97f, 0.05f }, { 0.5f, 0.97f } };

    // The second size breaks the aspect ratio, so only a picture stretched separately in width and
    // height still matches at the sample points.
    for (const auto& size : { juce::Point<int> (1404, 629), juce::Point<int> (1404, 1000) })
    {
        storeSizeRatio ("0.5");
        const auto editor = openEditor();
        editor->setSize (size.x, size.y);

        const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds());
        ASSERT_EQ (snapshot.getBounds(), editor->getLocalBounds());

        for (const auto& f : samples)
        {
            // The same fraction is looked up in both pictures: for 0.5, 0.97 at 1404 by 1000, that
            // is pixel 702, 970 in the window and 1404, 1220 in the background.
            const auto shown = snapshot.getPixelAt ((int) (f.x * (float) size.x), (int) (f.y * (float) size.y));
            // The picture goes over the editor's own fill, which shows where it is transparent.
            const auto drawn = juce::Colour (0xff323e44).overlaidWith (
                background.getPixelAt ((int) (f.x * designWidth), (int) (f.y * designHeight)));
            SCOPED_TRACE (juce::String (size.x) + "x" + juce::String (size.y) + " at " + f.toString());

            // Scaling the picture down blends neighbouring pixels, so a single source pixel is
            // matched only roughly.
            EXPECT_NEAR (shown.getRed(), drawn.getRed(), 24);
            EXPECT_NEAR (shown.getGreen(), drawn.getGreen(), 24);
            EXPECT_NEAR (shown.getBlue(), drawn.getBlue(), 24);
        }

        if (size.y == 629) // the window at half the design size, for people to look at
        {
            const juce::File out (OSTERLIND_EDITOR_SNAPSHOT);
            // FileOutputStream appends to a file that exists, so the old picture has to go first.
            out.deleteFile();
            juce::FileOutputStream stream (out);
            ASSERT_TRUE (stream.openedOk());
            EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (snapshot, stream));
        }
    }
}
} // namespace
