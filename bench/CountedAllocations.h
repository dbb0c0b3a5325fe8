#pragma once

// Counts every heap allocation of the program, so a benchmark can tell how many a frame makes.
// Include it in one source of each benchmark program only: it replaces the global operators.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

inline std::atomic<std::size_t> countedAllocations{0};

inline std::size_t AllocationsSoFar() {
    return countedAllocations.load(std::memory_order_relaxed);
}

// Neither half is inlined, so the compiler never pairs a new-expression with malloc or free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    countedAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
