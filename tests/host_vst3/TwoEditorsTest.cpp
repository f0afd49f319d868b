#include "PluginHost.h"
#include "ScreenCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** One instance of the bundle with its editor open in a window of its own,
    the way a DAW shows a plug-in. */
class EditorWindow
{
public:
    explicit EditorWindow (juce::Point<int> topLeft)
    {
        loaded = host.load (juce::File (OSTERLIND_BUNDLE), 48000.0, 512);

        if (loaded.failed())
            return;

        // JUCE's host side of the view answers the plug-in's query for the
        // host's run loop, as a Linux VST3 host must.
        editor.reset (host.getInstance().createEditorIfNeeded());

        if (editor == nullptr)
        {
            loaded = juce::Result::fail ("the plug-in opened no editor");
            return;
        }

        editor->setTopLeftPosition (topLeft);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    void close() { editor.reset(); }

    juce::Image pixels (const ScreenCapture& screen) const { return screen.grab (editor->getScreenBounds()); }

    PluginHost host;
    juce::Result loaded = juce::Result::ok();
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

constexpr int pollMs = 50;
constexpr int patienceMs = 3000;

/** Runs the host's message loop until the editor stops changing: drawn, and
    the same picture for a while. */
bool settles (EditorWindow& window, const ScreenCapture& screen)
{
    auto last = window.pixels (screen);
    int unchangedMs = 0;

    for (int waited = 0; waited < patienceMs && unchangedMs < 500; waited += pollMs)
    {
        window.host.dispatchMessages (pollMs);
        auto now = window.pixels (screen);
        unchangedMs = samePixels (now, last) ? unchangedMs + pollMs : 0;
        last = now;
    }

    return unchangedMs >= 500;
}

/** Sets the compression from the host, as automation does, and tells whether
    the open editor draws the change. */
bool showsCompChange (EditorWindow& window, const ScreenCapture& screen, const char* value)
{
    if (! settles (window, screen))
        return false;

    const auto before = window.pixels (screen);

    if (window.host.setParameter ("Comp Knob", value).failed())
        return false;

    for (int waited = 0; waited < patienceMs; waited += pollMs)
    {
        window.host.dispatchMessages (pollMs);

        if (! samePixels (window.pixels (screen), before))
            return true;
    }

    return false;
}

TEST (TwoEditors, ClosingOneLeavesTheOtherDrawingAndFollowingItsParameters)
{
    ScreenCapture screen;
    ASSERT_TRUE (screen.isConnected()) << "no X display";

    EditorWindow first ({ 0, 0 });
    ASSERT_TRUE (first.loaded.wasOk()) << first.loaded.getErrorMessage();
    EditorWindow second ({ 0, first.editor->getBottom() + 10 });
    ASSERT_TRUE (second.loaded.wasOk()) << second.loaded.getErrorMessage();

    // While both are open each one follows its own parameter.
    ASSERT_TRUE (showsCompChange (first, screen, "30"));
    ASSERT_TRUE (showsCompChange (second, screen, "30"));

    second.close();
    EXPECT_TRUE (showsCompChange (first, screen, "-5")) << "the editor left open no longer draws";
}
} // namespace
