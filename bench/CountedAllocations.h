#pragma once

// Counts every heap allocation of the program, the C++ ones and those of the C libraries
// (Bullet, SDL) alike, so a benchmark can tell how many a frame makes. It stands in for the C
// library's allocator functions and hands each call on to glibc's own: include it in exactly
// one source of a benchmark program.
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace CountedAllocations {

inline std::atomic<std::size_t> made{0};

inline std::size_t Count() {
    return made.load(std::memory_order_relaxed);
}

inline void Counted() {
    made.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace CountedAllocations

extern "C" {

void* malloc(std::size_t size) {
    CountedAllocations::Counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    CountedAllocations::Counted();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    CountedAllocations::Counted();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    CountedAllocations::Counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    CountedAllocations::Counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    CountedAllocations::Counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}

void free(void* p) {
    __libc_free(p);
}

}  // extern "C"
