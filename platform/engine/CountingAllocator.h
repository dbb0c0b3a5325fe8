#pragma once

// Counts every heap allocation of the program (platform/engine/AllocationCount.h), the C++ ones
// and those of the C libraries alike: it stands in for the C library's allocator functions and
// hands each call on to glibc's own. Include it in exactly one source of a program: the game's
// entry point and each benchmark's. A build that cannot count (a sanitizer's) leaves it out.
#include <cstddef>

#include "platform/engine/AllocationCount.h"

#if defined(TAVORO_COUNTS_ALLOCATIONS)

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace AllocationCount {

// Set before main, so the program says from its first line that it counts.
inline const bool kMarkedCounting = (MarkCounting(), true);

}  // namespace AllocationCount

extern "C" {

void* malloc(std::size_t size) {
    AllocationCount::Counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    AllocationCount::Counted();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    AllocationCount::Counted();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    AllocationCount::Counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    AllocationCount::Counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    AllocationCount::Counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}

void free(void* p) {
    __libc_free(p);
}

}  // extern "C"

#endif
