#pragma once

#include <map>
#include <string>

/** CPU time used so far by each thread of this process, from /proc. Threads
    are told apart by id: Linux keeps a thread name only up to 15 characters,
    and JUCE's longer ones ("Convolution background loader") are refused, so
    such threads carry the name of the thread that started them. */
class ThreadCpuTimes
{
public:
    struct Thread
    {
        std::string name;
        double seconds = 0.0; // user plus system time
    };

    /** Every thread of the process, by thread id. */
    static std::map<int, Thread> read();

    /** The time each thread gained from `before` to `after`; a thread that
        started in between counts from zero, one that ended is left out. */
    static std::map<int, Thread> difference (const std::map<int, Thread>& before,
                                             const std::map<int, Thread>& after);
};
