#pragma once

#include <cstddef>

/** Counts heap allocations made by the calling thread while an instance is
    alive. Link tests/support/AllocationCounter.cpp into the test executable:
    it replaces the global operator new and delete. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    std::size_t count() const;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

private:
    std::size_t startCount;
};
