#include "../ImageArtwork.h"
#include "ArtworkFont.h"
#include "ButtonPainter.h"
#include "ControlLayout.h"
#include "KnobPainter.h"
#include "PanelPainter.h"
#include "VuMeterPainter.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <iostream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** One picture and every file name it is written under. Resources that must
    be byte-identical share one job, so they are identical by construction. */
struct ImageJob
{
    std::function<juce::Image()> render;
    juce::StringArray fileNames;
};

/** JUCE writes its PNGs with zlib's default level and adaptive row filters;
    the rendered strips come out about a tenth smaller at the strongest level,
    trying rows unfiltered and adaptively filtered. Only the compressed data
    is redone: no reduction of bit depth, colour type or palette, so the file
    decodes to exactly the pixels JUCE wrote. */
bool recompress (const juce::File& png)
{
    // Spawned rather than started with juce::ChildProcess: that one allocates
    // between fork and exec, and with the other workers allocating at the same
    // moment the child can wait forever on an allocator lock held by a thread
    // it no longer has (seen with the sanitizers' allocator).
    const juce::String program (OSTERLIND_OPTIPNG), path (png.getFullPathName());
    std::array<const char*, 10> arguments { program.toRawUTF8(), "-quiet", "-nx", "-zc9", "-zm8", "-zs0",
                                            "-f0,5", path.toRawUTF8(), nullptr };
    pid_t child = 0;

    if (posix_spawn (&child, arguments[0], nullptr, nullptr, const_cast<char* const*> (arguments.data()), environ) != 0)
        return false;

    int status = 0;

    while (waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return false;

    if (! WIFEXITED (status) || WEXITSTATUS (status) != 0)
    {
        std::cerr << "osterlind-artwork: optipng failed on " << png.getFileName() << std::endl;
        return false;
    }

    return true;
}

bool runJob (const ImageJob& job, const juce::File& folder)
{
    const auto first = folder.getChildFile (job.fileNames[0]);
    juce::MemoryOutputStream encoded;

    if (! (juce::PNGImageFormat().writeImageToStream (job.render(), encoded)
           && first.replaceWithData (encoded.getData(), encoded.getDataSize())
           && recompress (first)))
        return false;

    for (int i = 1; i < job.fileNames.size(); ++i)
        if (! first.copyFileTo (folder.getChildFile (job.fileNames[i])))
            return false;

    return true;
}

// Each job paints into its own image, so the order in which the workers take
// them does not change a single byte of the output.
bool runJobs (const std::vector<ImageJob>& jobs, const juce::File& folder)
{
    std::atomic<size_t> next { 0 };
    std::atomic<bool> allWritten { true };
    auto worker = [&]
    {
        for (auto index = next++; index < jobs.size(); index = next++)
            if (! runJob (jobs[index], folder))
                allWritten = false;
    };

    auto count = juce::jlimit (1u, 16u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;

    for (unsigned i = 1; i < count; ++i)
        threads.emplace_back (worker);

    worker();

    for (auto& thread : threads)
        thread.join();

    return allWritten;
}

void addKnobJobs (std::vector<ImageJob>& jobs)
{
    auto pictureKey = [] (const KnobStripSpec& spec)
    {
        return juce::String (spec.frameWidth) + "x" + juce::String (spec.frameHeight) + "x" + juce::String (spec.numFrames)
               + (spec.large ? "L" : "S") + (spec.bipolar ? "B" : "U");
    };

    auto first = jobs.size();
    juce::StringArray keys;

    for (const auto& spec : ControlLayout::knobStrips())
    {
        auto index = keys.indexOf (pictureKey (spec));

        if (index >= 0)
        {
            jobs[first + (size_t) index].fileNames.add (spec.fileName);
            continue;
        }

        keys.add (pictureKey (spec));
        jobs.push_back ({ [spec] { return KnobPainter (spec).renderStrip(); }, { spec.fileName } });
    }
}
} // namespace

bool writeImageResources (const juce::File& folder)
{
    folder.createDirectory();
    ArtworkFont font (folder);

    // Text goes through JUCE's shared glyph cache, so everything that prints
    // a legend is drawn here, before the workers start.
    auto background = PanelPainter (font).render();
    VuMeterPainter meter (font);

    using Symbol = ButtonPainter::PresetSymbol;
    std::vector<ImageJob> jobs;
    addKnobJobs (jobs);

    jobs.push_back ({ [&meter] { return meter.renderStrip(); }, { "VU1_x77.png", "VU2_x77.png" } });
    jobs.push_back ({ [background] { return background; }, { "bg_2.png" } });
    jobs.push_back ({ [] { return ButtonPainter::presetKey (Symbol::save, 56, 55, 111); }, { "Osterlind_save_55x55px.png" } });
    jobs.push_back ({ [] { return ButtonPainter::presetKey (Symbol::remove, 56, 55, 111); }, { "Osterlind_delete_55x55px.png" } });
    jobs.push_back ({ [] { return ButtonPainter::presetKey (Symbol::previous, 56, 55, 111); }, { "Osterlind_left_55x55px.png" } });
    jobs.push_back ({ [] { return ButtonPainter::presetKey (Symbol::next, 56, 55, 111); }, { "Osterlind_right_55x55px.png" } });
    jobs.push_back ({ [] { return ButtonPainter::typeSwitch (90, 91); }, { "Sidechain_A.png", "Sidechain_B.png", "Sidechain_C.png" } });
    jobs.push_back ({ [] { return ButtonPainter::typeSwitch (85, 85); }, { "Led2.png" } });
    jobs.push_back ({ [] { return ButtonPainter::powerLamp (85, 85); }, { "Led.png" } });
    jobs.push_back ({ [] { return ButtonPainter::toggleSwitch (93, 101); }, { "StereoLink_Switch.png" } });
    jobs.push_back ({ [] { return ButtonPainter::ringSwitch (248, 248); }, { "Sidechain_Button.png" } });

    return runJobs (jobs, folder);
}
