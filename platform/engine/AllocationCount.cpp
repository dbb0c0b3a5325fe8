/*
 * Keeps process-wide allocation totals: Counted raises them, and a depth kept per thread decides
 * whether an allocation is also put down to clip decoding. Relaxed order is enough, as the
 * counters guard no other data.
 */
#include "platform/engine/AllocationCount.h"

#include <atomic>

namespace AllocationCount {
namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> made{0};
std::atomic<std::size_t> madeDecoding{0};
// Plain and constant-initialised, so the allocator can read it without allocating.
thread_local int decodingDepth = 0;

}  // namespace

bool Counting() {
    return counting.load(std::memory_order_relaxed);
}

std::size_t Count() {
    return made.load(std::memory_order_relaxed);
}

std::size_t InClipDecoding() {
    return madeDecoding.load(std::memory_order_relaxed);
}

ClipDecoding::ClipDecoding() {
    // A depth rather than a flag, so when one marker ends inside another the count drops from 2 to
    // 1 and marking goes on.
    ++decodingDepth;
}

ClipDecoding::~ClipDecoding() {
    --decodingDepth;
}

void MarkCounting() {
    counting.store(true, std::memory_order_relaxed);
}

void Counted() {
    made.fetch_add(1, std::memory_order_relaxed);
    if (decodingDepth > 0) madeDecoding.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace AllocationCount
