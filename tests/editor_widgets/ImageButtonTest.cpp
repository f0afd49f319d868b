/*
 * Renders two kinds of image button off screen and checks which frame of a two-frame strip they
 * paint. A ButtonCase sets the toggle state and the mouse state on both through prepare, and the
 * rendered pixels are compared with the colour of the expected frame. The remaining tests cover
 * buttons without an image and a click passed through the message loop.
 */
#include "WidgetTestSupport.h"

#include "RadodEdevavuSimpleButton.h"
#include "Retrotogglebutton.h"

#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
    // Like the preset buttons' strips: 56 wide, two frames of 55 rows and one
    // odd row below them that must never show.
    juce::Image presetButtonStrip() { return makeStrip (56, 55, 2, 1); }

    struct ButtonCase
    {
        bool toggledOn;
        juce::Button::ButtonState state;
        // Frame indices from the top of the strip: 0 starts at row 0, 1 at row 55.
        int simpleFrame, toggleFrame;
    };

    class ImageButtonFrameTest : public ::testing::TestWithParam<ButtonCase> {};

    void prepare (juce::Button& button, const ButtonCase& c)
    {
        button.setSize (55, 55);
        button.setToggleState (c.toggledOn, juce::dontSendNotification);
        button.setState (c.state);
    }
}

// The push button follows only being held down; the switch only its toggle
// state; hovering changes neither. The 56-pixel frame is squeezed to 55.
TEST_P (ImageButtonFrameTest, ShowsTheFrameOfItsState)
{
    const auto& c = GetParam();

    RadodEdevavuSimpleButton simple ("Save Button");
    simple.image = presetButtonStrip();
    prepare (simple, c);
    EXPECT_TRUE (allPixelsAre (renderComponent (simple), { 0, 0, 55, 55 }, frameColour (c.simpleFrame), 4));

    Retrotogglebutton toggle ("typeA Button");
    toggle.image = presetButtonStrip();
    prepare (toggle, c);
    EXPECT_TRUE (allPixelsAre (renderComponent (toggle), { 0, 0, 55, 55 }, frameColour (c.toggleFrame), 4));
}

// Both toggle states are crossed with all three mouse states, so a button that follows the wrong
// one fails in some row: toggled on but not held expects frame 0 from the first button and 1 from
// the second.
INSTANTIATE_TEST_SUITE_P (States, ImageButtonFrameTest,
                          ::testing::Values (ButtonCase { false, juce::Button::buttonNormal, 0, 0 },
                                             ButtonCase { false, juce::Button::buttonOver,   0, 0 },
                                             ButtonCase { false, juce::Button::buttonDown,   1, 0 },
                                             ButtonCase { true,  juce::Button::buttonNormal, 0, 1 },
                                             ButtonCase { true,  juce::Button::buttonOver,   0, 1 },
                                             ButtonCase { true,  juce::Button::buttonDown,   1, 1 }));

TEST (ImageButton, NullImagePaintsNothing)
{
    RadodEdevavuSimpleButton simple ("Delete Button");
    simple.setSize (55, 55);
    simple.setState (juce::Button::buttonDown);

    Retrotogglebutton toggle ("poweR Button");
    toggle.setSize (85, 85);
    toggle.setToggleState (true, juce::dontSendNotification);

    // The empty rectangle excludes nothing, so the whole image must be transparent, even in the
    // states that would select frame 1.
    EXPECT_TRUE (transparentOutside (renderComponent (simple), {}));
    EXPECT_TRUE (transparentOutside (renderComponent (toggle), {}));
}

TEST (ImageButton, SwitchTogglesOnEveryClick)
{
    Retrotogglebutton toggle ("stereolock Button");
    // triggerClick posts the click as a message, so the state changes only once the loop below has
    // dispatched it.
    toggle.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (toggle.getToggleState());
}
