/*
 * Draws a menu row by cutting one rectangle down step by step: the highlight first, then the icon
 * column on the left, the sub-menu arrow on the right, and the text in what remains. The order of
 * those cuts keeps the text clear of icon and arrow. Colour and font set on the context carry over
 * from one step to the next, and makeFont gives boxes and items the same font.
 */
#include "PresetLookAndFeel.h"
#include "BinaryData.h"

namespace
{
    constexpr float fontHeight = 40.0f;
    constexpr int iconColumnWidth = 40;
    constexpr int iconGap = 20;
}

PresetLookAndFeel::PresetLookAndFeel()
{
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00000000));
    // drawPopupMenuBackground fills with a grey of its own and does not read this colour.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff3e4042));
}

PresetLookAndFeel::~PresetLookAndFeel() = default;

juce::Font PresetLookAndFeel::makeFont()
{
    juce::Font font (juce::Typeface::createSystemTypefaceFor (BinaryData::VogieSemiBoldExpanded_ttf,
                                                              (size_t) BinaryData::VogieSemiBoldExpanded_ttfSize));
    // A font made from a typeface starts at a default height, so it is set here.
    font.setHeight (fontHeight);
    return font;
}

juce::Font PresetLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return makeFont();
}

void PresetLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colour (0xffd3d3d3));
    // With a corner radius of 0 this covers the menu completely.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerRadius);
}

void PresetLookAndFeel::drawSeparator (juce::Graphics& g, juce::Rectangle<int> area) const
{
    // Drawn in whatever colour the context holds: none of the menus has a separator.
    auto bar = area.reduced (5, 0);
    // Leaves the middle row on top: of 11 rows, 5 are removed and the sixth is filled.
    bar.removeFromTop (juce::roundToInt ((float) bar.getHeight() * 0.5f - 0.5f));
    g.fillRoundedRectangle (bar.removeFromTop (1).toFloat(), cornerRadius);
}

void PresetLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           bool isSeparator, bool isActive, bool isHighlighted,
                                           bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour*)
{
    if (isSeparator)
    {
        drawSeparator (g, area);
        return;
    }

    auto r = area.reduced (1);

    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r.toFloat(), cornerRadius);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        // The menu is light grey, so items keep black text whatever colour they
        // carry, and disabled ones are not dimmed.
        g.setColour (juce::Colours::black);
    }

    // A 300 pixel wide row loses 5 on each side, a 60 pixel one only 3.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    const auto font = makeFont();
    g.setFont (font);

    // Removed even when there is nothing to draw in it, so rows with and without a tick start
    // their text at the same x.
    const auto iconArea = r.removeFromLeft (iconColumnWidth).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        r.removeFromLeft (iconGap);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // A fifth off each side leaves 24 of the 40 pixels for the tick, scaled in proportion.
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // Sized by the standard menu font, not the large item font.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        // Removed before the text is drawn, so that a long name stops short of the arrow.
        const auto arrowX = (float) r.removeFromRight ((int) arrowHeight).getX();
        const auto centreY = (float) r.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (arrowX, centreY - arrowHeight * 0.5f);
        arrow.lineTo (arrowX + arrowHeight * 0.6f, centreY);
        arrow.lineTo (arrowX, centreY + arrowHeight * 0.5f);

        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // A copy at three quarters of 40, so 30 pixels high; it shares the text's rectangle,
        // aligned to the other end.
        auto shortcutFont = font;
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);

        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}
