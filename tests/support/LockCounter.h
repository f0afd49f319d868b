#pragma once

#include <cstddef>

/** Counts the mutex locks (pthread_mutex_lock, which std::mutex and JUCE's
    CriticalSection use) taken by the calling thread while an instance is
    alive. Link tests/support/LockCounter.cpp into the test executable: it
    stands in front of the C library's pthread_mutex_lock. Spin locks and
    try-locks are not counted: they never make the thread wait on another. */
class LockCounter
{
public:
    LockCounter();
    ~LockCounter();

    std::size_t count() const;

    LockCounter (const LockCounter&) = delete;
    LockCounter& operator= (const LockCounter&) = delete;

private:
    std::size_t startCount;
};
