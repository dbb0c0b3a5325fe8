#pragma once

#include <cstddef>

// Bullet's heap memory comes from pools of blocks in size classes that keep what Bullet frees
// for its next request: its pairs, contact algorithms and manifolds come and go as bodies pass
// each other, and after the first few of each kind that costs no allocation at all. The pools
// take over Bullet's allocator when the program starts, before any Bullet object exists, and
// are topped up to a few blocks of each small class whenever a physics world is made.
namespace BulletPools {

// Makes sure each class up to kPrefilledBytes holds at least kPrefilledBlocks free blocks.
void Prefill();
constexpr std::size_t kPrefilledBytes = 1024;
constexpr int kPrefilledBlocks = 64;

}  // namespace BulletPools
