// Xlib's Font, Time and Drawable would meet JUCE's in the global namespace.
#define DONT_SET_USING_JUCE_NAMESPACE 1
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

// As a Linux DAW does, this host makes Xlib safe for the threads of the
// plug-ins it loads before anything opens a display, and keeps an X error
// from ending the process: JUCE does either only for its own applications,
// and Xlib's default handler exits on the first error (a window property
// that no window manager has created, say).
int main (int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler (ignoreXError);

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
