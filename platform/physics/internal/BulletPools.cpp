/*
 * Gives Bullet its memory from free lists, one per power-of-two size class, with a header before
 * each block that tells how to free it. Allocate pops a block or makes a new one, and Release
 * pushes it back, so pooled memory is never returned to the heap. Requests too large or too
 * strictly aligned for a class go through Unpooled and are freed at once.
 */
#include "platform/physics/internal/BulletPools.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Blocks of 16, 32, 64, ... bytes up to 64 KiB; larger ones go straight to the heap.
constexpr int kClassCount = 13;
constexpr std::size_t kSmallestBlock = 16;
constexpr std::size_t kHeaderBytes = 16;  // keeps the block's start 16-byte aligned
constexpr std::uint32_t kUnpooled = ~std::uint32_t{0};

// Every block starts with this, just before what Bullet gets.
struct Header {
    std::uint32_t sizeClass;
    void* start;  // what the heap gave, for the unpooled blocks
};
static_assert(sizeof(Header) <= kHeaderBytes);

// The link lives in the freed block's own bytes, so the lists need no extra memory.
struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClassCount> free{};
    std::array<int, kClassCount> freeCount{};
};

Pools& State() {
    // Built on first use, so it is ready even for a request made during static initialisation.
    static Pools pools;
    return pools;
}

std::size_t BlockBytes(std::uint32_t sizeClass) {
    return kSmallestBlock << sizeClass;
}

std::uint32_t ClassOf(std::size_t size) {
    // A request for 100 bytes passes 16, 32 and 64 and gets class 3, 128 bytes; 65537 bytes fit no
    // class.
    std::uint32_t sizeClass = 0;
    while (sizeClass < kClassCount && BlockBytes(sizeClass) < size) ++sizeClass;
    return sizeClass < kClassCount ? sizeClass : kUnpooled;
}

Header* HeaderOf(void* block) {
    return reinterpret_cast<Header*>(static_cast<char*>(block) - kHeaderBytes);
}

void* NewPooledBlock(std::uint32_t sizeClass) {
    void* start = std::malloc(kHeaderBytes + BlockBytes(sizeClass));
    if (!start) return nullptr;
    auto* header = static_cast<Header*>(start);
    header->sizeClass = sizeClass;
    header->start = start;
    return static_cast<char*>(start) + kHeaderBytes;
}

void Release(void* block) {
    if (!block) return;
    Header* header = HeaderOf(block);
    if (header->sizeClass == kUnpooled) {
        std::free(header->start);
        return;
    }
    Pools& pools = State();
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.free[header->sizeClass];
    pools.free[header->sizeClass] = freed;
    ++pools.freeCount[header->sizeClass];
}

void* Unpooled(std::size_t size, std::size_t alignment) {
    void* start = std::malloc(kHeaderBytes + size + alignment);
    if (!start) return nullptr;
    const auto after = reinterpret_cast<std::uintptr_t>(start) + kHeaderBytes;
    // Rounds up to the alignment: with 64 and a start of 1040, after is 1056 and the block 1088.
    // The header sits at 1072, inside the allocation; the gap varies, so start has to be stored
    // for the free.
    void* block = reinterpret_cast<void*>((after + alignment - 1) / alignment * alignment);
    Header* header = HeaderOf(block);
    header->sizeClass = kUnpooled;
    header->start = start;
    return block;
}

void* Allocate(std::size_t size, int alignment) {
    const std::uint32_t sizeClass = ClassOf(size);
    if (sizeClass == kUnpooled || alignment > static_cast<int>(kHeaderBytes)) {
        return Unpooled(size, static_cast<std::size_t>(alignment > 0 ? alignment : 1));
    }
    Pools& pools = State();
    if (FreeBlock* block = pools.free[sizeClass]) {
        pools.free[sizeClass] = block->next;
        --pools.freeCount[sizeClass];
        return block;
    }
    return NewPooledBlock(sizeClass);
}

// Before main, so no Bullet object was ever made with another allocator.
[[maybe_unused]] const bool installed = [] {
    btAlignedAllocSetCustomAligned(Allocate, Release);
    return true;
}();

}  // namespace

namespace BulletPools {

void Prefill() {
    Pools& pools = State();
    for (std::uint32_t c = 0; c < kClassCount && BlockBytes(c) <= kPrefilledBytes; ++c) {
        // Blocks in use don't count. Release puts each new block on the list and raises the count,
        // which ends the loop.
        while (pools.freeCount[c] < kPrefilledBlocks) {
            void* block = NewPooledBlock(c);
            if (!block) return;
            Release(block);
        }
    }
}

}  // namespace BulletPools
