/*
 * Checks what PresetLookAndFeel paints for the preset combo box and its popup menu. Most tests
 * fill in an Item, let drawItem render it on a transparent image, and pass the result to survey,
 * which reports the extent and colours of whatever was painted. The expected positions follow from
 * the menu item's layout: a shrink of 1 pixel, a side inset, a 40-pixel icon column, then the text
 * area. Text and glyph edges are antialiased, so these checks use bounds with a little slack,
 * while fills are compared exactly or with edgeTolerance.
 */
#include "WidgetTestSupport.h"

#include "BinaryData.h"
#include "PresetLookAndFeel.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    const juce::Colour highlightFill (0xff181f22);

    struct Drawn
    {
        bool any = false;
        bool onlyBlack = true;
        bool anyOpaqueWhite = false;
        // With nothing drawn these keep their extremes, which would satisfy checks such as left >=
        // x and right < y; test any first.
        int left = std::numeric_limits<int>::max(), right = -1, top = std::numeric_limits<int>::max(), bottom = -1;
    };

    // A path fill may blend its last column a little.
constexpr int edgeTolerance = 3;

// What a draw left on the image, ignoring one background colour.
    Drawn survey (const juce::Image& image, juce::Colour background = juce::Colours::transparentBlack)
    {
        Drawn d;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);

                // Only an exact match counts as background, so a pixel blended between the fill
                // and the text is still reported as drawn.
                if (p.isTransparent() || p == background)
                    continue;

                d.any = true;
                // Alpha is left out, so the half-transparent edge of a black glyph still counts as
                // black.
                d.onlyBlack = d.onlyBlack && p.getRed() == 0 && p.getGreen() == 0 && p.getBlue() == 0;
                // Needs a pixel fully covered by white; a blended edge does not count.
                d.anyOpaqueWhite = d.anyOpaqueWhite || p == juce::Colours::white;
                d.left = juce::jmin (d.left, x);
                d.right = juce::jmax (d.right, x);
                d.top = juce::jmin (d.top, y);
                d.bottom = juce::jmax (d.bottom, y);
            }

        return d;
    }

    struct Item
    {
        int width = 200, height = 40;
        bool isSeparator = false, isActive = true, isHighlighted = false, isTicked = false, hasSubMenu = false;
        juce::String text;
        // Not owned; the drawable has to outlive the drawItem call.
        const juce::Drawable* icon = nullptr;
    };

    juce::Image drawItem (PresetLookAndFeel& look, const Item& item)
    {
        // Given to every item as its text colour, so black pixels in the result show that the look
        // ignores it.
        const juce::Colour red (0xffff0000);

        return render (item.width, item.height, [&] (juce::Graphics& g) {
            g.setColour (juce::Colour (0xff00ff00)); // what a separator inherits
            look.drawPopupMenuItem (g, { 0, 0, item.width, item.height }, item.isSeparator, item.isActive,
                                    item.isHighlighted, item.isTicked, item.hasSubMenu, item.text, {},
                                    item.icon, &red);
        });
    }
}

TEST (PresetLook, ComboBoxShowsNeitherBackgroundNorOutlineAndUsesTheEmbeddedFontAt40)
{
    PresetLookAndFeel look;
    juce::ComboBox box; // dies before the look
    box.setLookAndFeel (&look);
    box.addItem ("Default", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setBounds (0, 0, 300, 60);

    const auto image = renderComponent (box);
    // The label is an internal child that ComboBox does not expose, so it is found by type among
    // the children.
    const auto label = [&]() -> juce::Label* {
        for (auto* child : box.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                return l;
        return nullptr;
    }();

    // An outline or a background would cover the edges; the text and arrow lie inside.
    EXPECT_TRUE (transparentOutside (image, image.getBounds().reduced (2)));
    EXPECT_TRUE (survey (image).any);

    ASSERT_NE (label, nullptr);
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 40.0f);
    const auto embedded = juce::Typeface::createSystemTypefaceFor (BinaryData::VogieSemiBoldExpanded_ttf,
                                                                   (size_t) BinaryData::VogieSemiBoldExpanded_ttfSize);
    ASSERT_NE (embedded, nullptr);
    // Compared by name because the embedded typeface is created here as a separate object. The
    // next check shows that the default font has another name, without which a fallback to it
    // would go unnoticed.
    EXPECT_EQ (label->getFont().getTypefacePtr()->getName(), embedded->getName());
    EXPECT_NE (juce::Font().getTypefacePtr()->getName(), embedded->getName());
}

TEST (PresetLook, MenuBackgroundIsLightGreyEdgeToEdge)
{
    PresetLookAndFeel look;
    const auto image = render (37, 23, [&] (juce::Graphics& g) { look.drawPopupMenuBackground (g, 37, 23); });

    EXPECT_TRUE (allPixelsAre (image, image.getBounds(), juce::Colour (0xffd3d3d3), edgeTolerance));
}

namespace
{
    struct HighlightCase { bool highlighted, active, expectHighlight; };
    class PresetItemHighlightTest : public ::testing::TestWithParam<HighlightCase> {};
}

// Items are black whatever colour they carry and whether or not they are
// active; only an active highlighted item gets the dark fill and white text.
TEST_P (PresetItemHighlightTest, FillsAndColoursTextOnlyWhenActiveAndHighlighted)
{
    const auto& c = GetParam();
    PresetLookAndFeel look;
    Item item;
    item.isHighlighted = c.highlighted;
    item.isActive = c.active;
    item.text = "MMMM";
    const auto image = drawItem (look, item);

    // The item less 1 pixel on each side: columns 1 to 198 and rows 1 to 38 of 200 x 40.
    const juce::Rectangle<int> inner (1, 1, item.width - 2, item.height - 2);
    EXPECT_TRUE (transparentOutside (image, inner));

    if (c.expectHighlight)
    {
        EXPECT_EQ (image.getPixelAt (1, 1), highlightFill);
        // getRight and getBottom lie one past the area, so this is its last pixel, (198, 38); with
        // (1, 1) it pins the fill to opposite corners.
        EXPECT_EQ (image.getPixelAt (inner.getRight() - 1, inner.getBottom() - 1), highlightFill);
        EXPECT_TRUE (survey (image, highlightFill).anyOpaqueWhite);
    }
    else
    {
        const auto drawn = survey (image);
        EXPECT_TRUE (image.getPixelAt (1, 1).isTransparent());
        ASSERT_TRUE (drawn.any);
        EXPECT_TRUE (drawn.onlyBlack);
    }
}

INSTANTIATE_TEST_SUITE_P (States, PresetItemHighlightTest,
                          ::testing::Values (HighlightCase { true, true, true },
                                             HighlightCase { true, false, false },
                                             HighlightCase { false, true, false },
                                             HighlightCase { false, false, false }));

// The tick sits in the 40-pixel icon column after the 1-pixel shrink and the
// 5-pixel inset of a 200-pixel item; an icon takes its place.
TEST (PresetLook, TickOrIconFillTheIconColumn)
{
    PresetLookAndFeel look;
    const int columnLeft = 1 + 5, columnRight = columnLeft + 40;

    Item ticked;
    ticked.isTicked = true;
    const auto tick = survey (drawItem (look, ticked));
    ASSERT_TRUE (tick.any);
    EXPECT_TRUE (tick.onlyBlack);
    // The tick keeps a fifth of the column, 8 pixels, clear on both sides. With 1 pixel of slack,
    // left must be at least 13 and right below 39.
    EXPECT_GE (tick.left, columnLeft + 40 / 5 - 1);
    EXPECT_LT (tick.right, columnRight - 40 / 5 + 1);

    ticked.isHighlighted = true;
    // The fill is passed as the background; otherwise the bounds would be those of the whole
    // highlighted row.
    const auto highlightedTick = survey (drawItem (look, ticked), highlightFill);
    EXPECT_TRUE (highlightedTick.anyOpaqueWhite);
    EXPECT_GE (highlightedTick.left, columnLeft);
    EXPECT_LT (highlightedTick.right, columnRight);

    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f)));
    icon.setFill (juce::Colour (0xff0000ff));
    Item withIcon;
    withIcon.isTicked = true;
    withIcon.icon = &icon;
    const auto image = drawItem (look, withIcon);
    const auto drawn = survey (image);

    // (26, 20) is the middle of the icon column, where the icon's blue must be opaque.
    EXPECT_EQ (image.getPixelAt (columnLeft + 20, 20), juce::Colour (0xff0000ff));
    EXPECT_GE (drawn.left, columnLeft);
    EXPECT_LT (drawn.right, columnRight);
    // With blue as the background nothing may remain, whereas a tick would leave black pixels.
    EXPECT_FALSE (survey (image, juce::Colour (0xff0000ff)).any) << "a tick was drawn beside the icon";
}

// The arrow is sized by the standard 17-pixel menu font, not the item font,
// and stands at the right end of the text area.
TEST (PresetLook, SubMenuArrowStandsAtTheRightOfTheTextArea)
{
    PresetLookAndFeel look;
    Item folder;
    folder.hasSubMenu = true;
    const auto drawn = survey (drawItem (look, folder));

    // 200 - 1 - 5 = 194, the right end of the text area; the arrow starts its own truncated size
    // to the left of that.
    const auto textRight = folder.width - 1 - 5;
    const auto arrowSize = 0.6f * look.getPopupMenuFont().getAscent();
    const auto arrowX = textRight - (int) arrowSize;

    ASSERT_TRUE (drawn.any);
    EXPECT_TRUE (drawn.onlyBlack);
    EXPECT_GE (drawn.left, arrowX - 2);
    // The arrow is 0.6 times as wide as it is high, and the 2 pixels allow for its antialiased
    // edges.
    EXPECT_LE (drawn.right, (int) std::ceil ((float) arrowX + 0.6f * arrowSize) + 2);
    // 20 is the vertical middle of the 40-pixel item, so half the arrow's height lies on either
    // side.
    EXPECT_GE (drawn.top, (int) std::floor (20.0f - arrowSize * 0.5f) - 2);
    EXPECT_LE (drawn.bottom, (int) std::ceil (20.0f + arrowSize * 0.5f) + 2);
}

namespace
{
    struct SeparatorCase { int height, row; };
    class PresetSeparatorTest : public ::testing::TestWithParam<SeparatorCase> {};
}

TEST_P (PresetSeparatorTest, BarIsOneRowHighAtTheRoundedMiddle)
{
    PresetLookAndFeel look;
    Item separator;
    separator.width = 100;
    separator.height = GetParam().height;
    separator.isSeparator = true;
    const auto image = drawItem (look, separator);

    // The bar is 5 pixels short at both ends of the 100-pixel item and has the green that drawItem
    // set beforehand, which shows that the separator sets no colour of its own.
    const juce::Rectangle<int> bar (5, GetParam().row, 90, 1);
    EXPECT_TRUE (allPixelsAre (image, bar, juce::Colour (0xff00ff00)));
    EXPECT_TRUE (transparentOutside (image, bar));
}

// The row is (height - 1) / 2: 4.5 comes out as 4 for height 10, while heights 11 and 3 give 5 and
// 1 exactly.
INSTANTIATE_TEST_SUITE_P (Heights, PresetSeparatorTest,
                          ::testing::Values (SeparatorCase { 10, 4 }, SeparatorCase { 11, 5 }, SeparatorCase { 3, 1 }));

namespace
{
    struct NarrowCase { int width; bool expectText; };
    class PresetNarrowItemTest : public ::testing::TestWithParam<NarrowCase> {};
}

// 2 pixels of shrink, an inset of width / 20 on each side, the icon column and
// 3 pixels on the right leave no text area up to 49 pixels.
TEST_P (PresetNarrowItemTest, TextNeedsMoreThanTheIconColumnAndMargins)
{
    PresetLookAndFeel look;
    Item item;
    item.width = GetParam().width;
    item.text = "W";
    const auto drawn = survey (drawItem (look, item));

    EXPECT_EQ (drawn.any, GetParam().expectText);

    if (drawn.any)
    {
        // At width 50 the text may start at 1 + 2 + 40 = 43; the final 1 is slack for a blended
        // edge.
        EXPECT_GE (drawn.left, 1 + item.width / 20 + 40 - 1);
    }
}

// 49 and 50 are the two sides of the limit: 49 - 2 - 2 x 2 - 40 - 3 = 0 leaves no room, 50 leaves
// a single pixel. At 19 the inset is 0 and the icon column alone is wider than the item.
INSTANTIATE_TEST_SUITE_P (Widths, PresetNarrowItemTest,
                          ::testing::Values (NarrowCase { 19, false }, NarrowCase { 49, false },
                                             NarrowCase { 50, true }, NarrowCase { 120, true }));
