#pragma once

#include <cstddef>
#include <string>

// How much memory the process holds, for the soak runs that must stay flat over thousands of
// levels.
struct MemoryUse {
    std::size_t heapBytes = 0;          // in use by the allocator's callers
    std::size_t residentBytes = 0;      // of the process in memory, code and libraries included
    std::size_t peakResidentBytes = 0;  // the most residentBytes has been since the start

    static MemoryUse Now();
};

// Bytes as megabytes with one decimal, "23.7 MB".
std::string Megabytes(std::size_t bytes);
