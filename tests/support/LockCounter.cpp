/*
 * Tallies pthread_mutex_lock calls per thread while a counter is alive there, then forwards each
 * call to the next definition in the link order.
 */
#include "LockCounter.h"

#include <dlfcn.h>
#include <pthread.h>

namespace
{
thread_local std::size_t locksOnThisThread = 0;
thread_local int countersAlive = 0;

using LockFunction = int (*) (pthread_mutex_t*);

// Looked up without a function-local static: its guard could itself lock.
LockFunction nextLock = nullptr;
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (nextLock == nullptr)
        nextLock = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));

    if (countersAlive > 0)
        ++locksOnThisThread;

    return nextLock (mutex);
}

// Starts from the running tally, so nested counters each see only locks taken since their own
// construction.
LockCounter::LockCounter() : startCount (locksOnThisThread) { ++countersAlive; }
LockCounter::~LockCounter() { --countersAlive; }
std::size_t LockCounter::count() const { return locksOnThisThread - startCount; }
