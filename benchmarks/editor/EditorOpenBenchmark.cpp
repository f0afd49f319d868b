/*  osterlind_editor_benchmark [--ratio R] [--idle-seconds S] [--snapshot FILE.png] [--compare FILE.png]
                               [--hold SECONDS]

    Opens the editor in a host window, as a host does when its user opens the
    plug-in's view, and prints what that costs on the UI thread:

    - the time the first open blocks the UI thread (building the editor, showing
      the window and its first paint), and how long until the picture stops
      changing;
    - the process memory the open editor adds;
    - the UI thread's CPU and the number of repaints of an idle editor (no
      audio, nothing changing);
    - the same block for a reopen after the editor had been closed for longer
      than JUCE's image cache keeps unused images;
    - the sizes that five open/close cycles open at.

    It needs an X display: run it as
        xvfb-run -a -s "-screen 0 3000x1500x24" build/benchmarks/editor/osterlind_editor_benchmark
    HOME points at a scratch folder for the run, so the user's settings stay
    untouched. --ratio stores a size ratio for the editors to open at (default:
    none stored, which opens at 0.35). --snapshot writes the first editor's
    finished picture; --compare counts the pixels in which that picture
    differs from an earlier snapshot (of another build, say); --hold keeps the
    last window open that many seconds (for a screenshot of the real window).
*/

#include "ScratchHome.h"
#include "VevozirivAudioProcessor.h"
#include "VevozirivAudioProcessorEditor.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

double threadCpuMs()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) usage.ru_utime.tv_sec * 1000.0 + (double) usage.ru_utime.tv_usec / 1000.0
         + (double) usage.ru_stime.tv_sec * 1000.0 + (double) usage.ru_stime.tv_usec / 1000.0;
}

/** Resident and peak resident set size in MiB, from /proc. */
double statusMiB (const char* key)
{
    const auto lines = juce::StringArray::fromLines (juce::File ("/proc/self/status").loadFileAsString());

    for (const auto& line : lines)
        if (line.startsWith (key))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue() / 1024.0;

    return 0.0;
}

double residentMiB() { return statusMiB ("VmRSS"); }
double anonymousMiB() { return statusMiB ("RssAnon"); }
double peakMiB() { return statusMiB ("VmHWM"); }

/** The host's side of the window: holds the editor and counts every repaint
    that reaches the window (a child's repaint paints its parents too). */
struct HostContent : public juce::Component
{
    void paint (juce::Graphics&) override { ++paints; }

    void childBoundsChanged (juce::Component* child) override
    {
        if (child != nullptr)
            setSize (child->getWidth(), child->getHeight());
    }

    int paints = 0;
};

struct HostWindow
{
    explicit HostWindow (VevozirivAudioProcessor& processor)
    {
        editor.reset (processor.createEditor());
        content.addAndMakeVisible (*editor);
        content.setSize (editor->getWidth(), editor->getHeight());
        content.setOpaque (true);
        content.addToDesktop (0);
        content.setVisible (true);
    }

    ~HostWindow()
    {
        content.removeFromDesktop();
        editor.reset();
    }

    void paintNow()
    {
        if (auto* peer = content.getPeer())
            peer->performAnyPendingRepaintsNow();
    }

    HostContent content;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

struct OpenFigures
{
    double blockMs = 0;
    double createMs = 0;
    double blockCpuMs = 0;
    double longestStallMs = 0;
    double completeMs = 0;
};

/** Runs the message loop for the given time in 10 ms slices; returns the
    longest slice beyond its 10 ms, i.e. the longest the loop was stuck. */
double pump (double ms)
{
    double longest = 0;
    const auto start = Clock::now();

    while (msSince (start) < ms)
    {
        const auto slice = Clock::now();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        longest = juce::jmax (longest, msSince (slice) - 10.0);
    }

    return longest;
}

juce::int64 pictureHash (juce::Component& c)
{
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), false);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    juce::int64 hash = 0;

    for (int y = 0; y < data.height; ++y)
        hash = hash * 1000003 + juce::String::toHexString (data.getLinePointer (y), data.width * data.pixelStride, 0).hashCode64();

    return hash;
}

/** Opens a window, then watches the picture for settleMs to find when it was
    last changed (the VU value stands still, so the picture only changes while
    the editor is still being completed). */
std::unique_ptr<HostWindow> open (VevozirivAudioProcessor& processor, OpenFigures& figures, double settleMs)
{
    const auto start = Clock::now();
    const auto cpuStart = threadCpuMs();

    auto window = std::make_unique<HostWindow> (processor);
    figures.createMs = msSince (start);
    window->paintNow();

    figures.blockMs = msSince (start);
    figures.blockCpuMs = threadCpuMs() - cpuStart;

    std::vector<std::pair<double, juce::int64>> pictures;

    while (msSince (start) < settleMs)
    {
        figures.longestStallMs = juce::jmax (figures.longestStallMs, pump (20));
        pictures.emplace_back (msSince (start), pictureHash (*window->editor));
    }

    figures.completeMs = figures.blockMs;

    for (size_t i = pictures.size(); i-- > 1;)
        if (pictures[i - 1].second != pictures.back().second)
        {
            figures.completeMs = pictures[i].first;
            break;
        }

    return window;
}

void printOpen (const char* what, const OpenFigures& f)
{
    std::printf ("%s: UI thread blocked %.0f ms (%.0f ms CPU; %.0f ms building the editor and window, the rest"
                 " the first paint); longest later stall %.0f ms; picture complete after %.0f ms\n",
                 what, f.blockMs, f.blockCpuMs, f.createMs, f.longestStallMs, f.completeMs);
}

/** Pixels that differ between two pictures (all of them when the sizes differ). */
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return b.getWidth() * b.getHeight();

    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                ++differing;

    return differing;
}

juce::String argument (const juce::StringArray& args, const char* name, const juce::String& fallback)
{
    const auto index = args.indexOf (name);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : fallback;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const ScratchHome scratchHome ("osterlind-editor-benchmark");

    if (! scratchHome.isReady())
        return 1;

    const auto scratch = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;

        auto processor = std::make_unique<VevozirivAudioProcessor>();
        processor->editorSettingsFolder = scratch.getChildFile ("settings");

        if (const auto ratio = argument (args, "--ratio", {}); ratio.isNotEmpty())
        {
            auto options = VevozirivAudioProcessorEditor::settingsOptions();
            options.folderName = processor->editorSettingsFolder.getFullPathName();
            juce::PropertiesFile file (options);
            file.setValue ("sizeRatio", ratio);
            file.save();
        }

        processor->vuLevel.store (0.0f);
        pump (500);

        // The pump itself polls the message queue every millisecond; its cost
        // with no editor open is the floor under the idle editor's figure.
        const auto idleSeconds = argument (args, "--idle-seconds", "5").getDoubleValue();
        const auto loopCpuBefore = threadCpuMs();
        const auto loopStart = Clock::now();
        pump (idleSeconds * 1000.0);
        const auto loopPercent = 100.0 * (threadCpuMs() - loopCpuBefore) / msSince (loopStart);
        std::printf ("message loop alone (no editor): UI thread CPU %.2f %% of a core\n", loopPercent);

        const auto before = residentMiB();
        const auto anonymousBefore = anonymousMiB();
        OpenFigures first;
        auto window = open (*processor, first, 3000);
        const auto size = window->editor->getBounds();
        std::printf ("editor %dx%d\n", size.getWidth(), size.getHeight());
        printOpen ("first open", first);
        std::printf ("memory: +%.1f MiB resident with the editor open (peak so far +%.1f MiB)\n",
                     residentMiB() - before, peakMiB() - before);
        std::printf ("of which +%.1f MiB anonymous (the rest: pages of the module's embedded files, read while decoding);"
                     " the decoded artwork holds %.1f MiB\n",
                     anonymousMiB() - anonymousBefore,
                     (double) juce::SharedResourcePointer<EditorArtwork>()->heldBytes() / (1024.0 * 1024.0));

        if (const auto snapshot = argument (args, "--snapshot", {}); snapshot.isNotEmpty())
        {
            juce::File file (snapshot);
            file.deleteFile();
            juce::FileOutputStream stream (file);
            const auto image = window->editor->createComponentSnapshot (window->editor->getLocalBounds(), false);
            if (! juce::PNGImageFormat().writeImageToStream (image, stream))
                result = 1;
        }

        if (const auto reference = argument (args, "--compare", {}); reference.isNotEmpty())
        {
            const auto earlier = juce::ImageFileFormat::loadFrom (juce::File (reference));
            const auto now = window->editor->createComponentSnapshot (window->editor->getLocalBounds(), false);
            std::printf ("against %s: %d pixels differ\n", reference.toRawUTF8(), differingPixels (earlier, now));
        }


        const auto paintsBefore = window->content.paints;
        const auto cpuBefore = threadCpuMs();
        const auto idleStart = Clock::now();
        pump (idleSeconds * 1000.0);
        const auto idleMs = msSince (idleStart);
        const auto idlePercent = 100.0 * (threadCpuMs() - cpuBefore) / idleMs;
        std::printf ("idle %.1f s: %d repaints, UI thread CPU %.2f %% of a core (%.2f %% above the loop alone)\n",
                     idleMs / 1000.0, window->content.paints - paintsBefore, idlePercent, idlePercent - loopPercent);

        window.reset();
        pump (6000);
        std::printf ("memory: +%.1f MiB resident 6 s after the editor closed\n", residentMiB() - before);

        OpenFigures reopen;
        window = open (*processor, reopen, 2000);
        printOpen ("reopen after 6 s closed", reopen);

        juce::String sizes;
        for (int cycle = 0; cycle < 5; ++cycle)
        {
            sizes << window->editor->getWidth() << "x" << window->editor->getHeight() << " ";
            window.reset();
            window = std::make_unique<HostWindow> (*processor);
        }
        std::printf ("reopened at: %s-> %dx%d\n", sizes.toRawUTF8(), window->editor->getWidth(), window->editor->getHeight());

        OpenFigures last;
        window.reset();
        window = open (*processor, last, 2000);

        if (const auto hold = argument (args, "--hold", "0").getDoubleValue(); hold > 0)
        {
            std::printf ("holding the window for %.0f s\n", hold);
            std::fflush (stdout);
            pump (hold * 1000.0);
        }

        window.reset();
        processor.reset();
    }

    return result;
}
