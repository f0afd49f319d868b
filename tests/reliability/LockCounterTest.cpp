#include "LockCounter.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

// The stress test's "no lock on the audio thread" is only as good as the
// counter, so the counter must see the locks the code under test would take.
TEST (LockCounter, SeesThisThreadsMutexLocksOnly)
{
    std::mutex standardMutex;
    juce::CriticalSection criticalSection;
    LockCounter locks;

    {
        const std::lock_guard<std::mutex> guard (standardMutex);
    }
    EXPECT_EQ (locks.count(), 1u);

    {
        const juce::ScopedLock guard (criticalSection);
    }
    EXPECT_EQ (locks.count(), 2u);

    std::thread other ([&] { const std::lock_guard<std::mutex> guard (standardMutex); });
    other.join();
    EXPECT_EQ (locks.count(), 2u);
}
