/*
 * Plays one scripted run twice with the same seed and compares the hashes of the final world
 * transforms.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "games/bakiak/scene/BakiakScene.h"
#include "platform/engine/Service.h"
#include "platform/engine/WorldHash.h"
#include "platform/fakes/FakeAds.h"
#include "tests/support/Harness.h"

namespace Tavoro::Bakiak {
namespace {

// Plays the shipped first level for a while with a sweeping drag and hashes every transform.
std::uint64_t PlayAndHash(unsigned seed) {
    Harness h(0.02f, seed);
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    h.engine.scenes().SetSceneList({{"Bakiak", [] { BuildBakiakScene(); }}});
    h.engine.LoadScene(0);
    h.backend.Press({180, 320});
    for (int frame = 0; frame < 900; ++frame) {
        // The step changes every 40 frames, taking x through 60, 180 and 300 before it starts
        // over.
        const float x = 180.0f + 120.0f * static_cast<float>((frame / 40) % 3 - 1);
        h.backend.Move({x, 320});
        h.backend.RunFrame();
    }
    const std::uint64_t hash = HashWorldTransforms();
    // The service was given the address of a local object, so it is cleared before that object
    // goes.
    Service<AdsService>::Install(nullptr);
    return hash;
}

TEST(DeterminismTest, SameSeedAndFramesGiveTheSameWorld) {
    const std::uint64_t first = PlayAndHash(7);
    EXPECT_EQ(PlayAndHash(7), first);
}

}  // namespace
}  // namespace Tavoro::Bakiak
