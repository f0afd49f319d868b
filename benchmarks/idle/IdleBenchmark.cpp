// What loaded but idle instances of the built bundle cost: the process's CPU
// time with no instance, one and ten, loaded as a DAW loads them (no editor),
// first only loaded and then also activated (prepared, but given no blocks).
// While it measures, the host's own thread sleeps, so the figures are the
// plug-in's alone (JUCE's hosting message loop polls every millisecond, a
// cost of this host, not of the plug-in). Prints figures; it checks nothing.
//
//     osterlind-idle-benchmark [seconds per measurement, default 10]

#include "PluginHost.h"
#include "ScratchHome.h"
#include "ThreadCpuTimes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// Long enough for every convolution's loader thread to have built its engine.
constexpr int settleMilliseconds = 3000;

double processCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + 1.0e-9 * static_cast<double> (t.tv_nsec);
}

struct Measurement
{
    double cpuSeconds = 0.0;
    std::map<int, ThreadCpuTimes::Thread> perThread;
};

Measurement measureIdle (int milliseconds)
{
    const auto threadsBefore = ThreadCpuTimes::read();
    const auto before = processCpuSeconds();
    juce::Thread::sleep (milliseconds);
    const auto after = processCpuSeconds();
    return { after - before, ThreadCpuTimes::difference (threadsBefore, ThreadCpuTimes::read()) };
}

void printBusiestThreads (const Measurement& m, double seconds)
{
    std::vector<std::pair<int, ThreadCpuTimes::Thread>> threads (m.perThread.begin(), m.perThread.end());
    std::sort (threads.begin(), threads.end(),
               [] (const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });

    std::printf ("      %zu threads; the busiest:\n", threads.size());

    for (size_t i = 0; i < std::min<size_t> (3, threads.size()); ++i)
        std::printf ("        %-16s (%d) %7.3f %% of a core\n", threads[i].second.name.c_str(), threads[i].first,
                     100.0 * threads[i].second.seconds / seconds);
}

// Returns the process's share of one core, in per cent, or a negative value
// when an instance could not be loaded.
double run (const juce::File& bundle, int instances, bool activated, int milliseconds)
{
    std::vector<std::unique_ptr<PluginHost>> hosts;

    for (int i = 0; i < instances; ++i)
    {
        auto host = std::make_unique<PluginHost>();

        if (auto result = host->load (bundle, sampleRate, blockSize); result.failed())
        {
            std::fprintf (stderr, "osterlind-idle-benchmark: %s\n", result.getErrorMessage().toRawUTF8());
            return -1.0;
        }

        if (activated)
            host->prepare (sampleRate, blockSize);

        hosts.push_back (std::move (host));
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (settleMilliseconds);
    const auto m = measureIdle (milliseconds);
    const auto seconds = milliseconds / 1000.0;
    const auto percent = 100.0 * m.cpuSeconds / seconds;

    std::printf ("%2d instance(s), %-9s: %7.3f %% of a core (%.4f s CPU in %.0f s)\n",
                 instances, activated ? "activated" : "loaded", percent, m.cpuSeconds, seconds);
    printBusiestThreads (m, seconds);
    std::fflush (stdout);
    return percent;
}
} // namespace

int main (int argc, char** argv)
{
    const auto milliseconds = argc > 1 ? static_cast<int> (1000.0 * std::atof (argv[1])) : 10000;

    if (milliseconds <= 0)
    {
        std::fprintf (stderr, "usage: osterlind-idle-benchmark [seconds per measurement]\n");
        return 2;
    }

    // Constructing the plug-in creates its preset folder: keep it out of the
    // real user's documents.
    const ScratchHome home ("osterlind-idle-benchmark");

    if (! home.isReady())
        return 1;

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (OSTERLIND_BUNDLE));
    const auto hostAlone = run (bundle, 0, false, milliseconds);

    for (const auto activated : { false, true })
    {
        for (const auto instances : { 1, 10 })
        {
            const auto percent = run (bundle, instances, activated, milliseconds);

            if (percent < 0.0)
                return 1;

            std::printf ("      per instance, above the host alone: %.3f %% of a core\n",
                         (percent - hostAlone) / instances);
        }
    }

    return 0;
}
