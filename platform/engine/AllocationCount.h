#pragma once

#include <cstddef>

// Heap allocations the whole process made, C++ and C alike (Bullet's, SDL's, FFmpeg's), on any
// thread: what the frame report and the benchmarks count per frame. Only a program that includes
// platform/engine/CountingAllocator.h in one of its sources counts (the game and the
// benchmarks); elsewhere, and under the sanitizers, which keep the allocator to themselves,
// nothing is counted.
// Whether this build can count: glibc's allocator, which the counting one hands every call
// on to, and no sanitizer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVORO_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAVORO_SANITIZED_ALLOCATOR 1
#endif
#if defined(__GLIBC__) && !defined(TAVORO_SANITIZED_ALLOCATOR)
#define TAVORO_COUNTS_ALLOCATIONS 1
#endif

namespace AllocationCount {

#if defined(TAVORO_COUNTS_ALLOCATIONS)
inline constexpr bool kCountable = true;
#else
inline constexpr bool kCountable = false;
#endif

// True when this program counts its allocations.
bool Counting();
// Every allocation so far.
std::size_t Count();
// Those of them made while a clip's frame was being decoded (FFmpeg's own buffers), which the
// frame figures count apart.
std::size_t InClipDecoding();

// Marks the allocations of its thread as the decoder's while it lives.
class ClipDecoding {
public:
    ClipDecoding();
    ~ClipDecoding();
    ClipDecoding(const ClipDecoding&) = delete;
    ClipDecoding& operator=(const ClipDecoding&) = delete;
};

// For the counting allocator alone.
void MarkCounting();
void Counted();

}  // namespace AllocationCount
