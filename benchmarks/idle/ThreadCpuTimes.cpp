#include "ThreadCpuTimes.h"

#include <filesystem>
#include <fstream>

namespace
{
// schedstat's first field is the thread's time on a CPU in nanoseconds,
// finer than the clock ticks of stat, which an idle thread hardly gathers.
bool readThread (const std::filesystem::path& task, ThreadCpuTimes::Thread& thread)
{
    std::ifstream comm (task / "comm");
    std::ifstream schedstat (task / "schedstat");
    unsigned long long nanoseconds = 0;

    if (! std::getline (comm, thread.name) || ! (schedstat >> nanoseconds))
        return false;

    thread.seconds = static_cast<double> (nanoseconds) * 1.0e-9;
    return true;
}
} // namespace

std::map<int, ThreadCpuTimes::Thread> ThreadCpuTimes::read()
{
    std::map<int, Thread> threads;
    std::error_code error;

    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task", error))
    {
        Thread thread;

        // A thread may end between the listing and the read.
        if (readThread (task.path(), thread))
            threads[std::stoi (task.path().filename().string())] = thread;
    }

    return threads;
}

std::map<int, ThreadCpuTimes::Thread> ThreadCpuTimes::difference (const std::map<int, Thread>& before,
                                                                  const std::map<int, Thread>& after)
{
    auto gained = after;

    for (auto& [id, thread] : gained)
        if (const auto it = before.find (id); it != before.end())
            thread.seconds -= it->second.seconds;

    return gained;
}
