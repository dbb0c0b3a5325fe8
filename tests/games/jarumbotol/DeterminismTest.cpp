/*
 * Plays the game with the bot under a seeded harness and compares hashes of the final world. Two
 * runs with one seed must agree, and another seed must differ, which shows that the hash does
 * react to the seed.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "games/jarumbotol/JarumBotolBot.h"
#include "games/jarumbotol/scene/JarumBotolScene.h"
#include "platform/engine/Service.h"
#include "platform/engine/WorldHash.h"
#include "platform/fakes/FakeAds.h"
#include "tests/support/Harness.h"

namespace Tavoro::JarumBotol {
namespace {

// The bot plays a whole match and into the next one; then every transform is hashed.
std::uint64_t PlayAndHash(unsigned seed) {
    Harness h(1.0f / 60.0f, seed);
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    h.engine.scenes().SetSceneList({{"JarumBotol", [] { BuildJarumBotolScene(); }}});
    h.engine.LoadScene(0);
    JarumBotolBot bot(h.engine.input());
    // 2400 frames at 60 a second are 40 seconds of play. The bot acts before each frame, so its
    // input is there when the frame runs.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        bot.BeforeFrame();
        h.backend.RunFrame();
    }
    EXPECT_EQ(bot.reports().size(), 1u);
    const std::uint64_t hash = HashWorldTransforms();
    // The fake is a local, so it is taken out of the service before it goes out of scope.
    Service<AdsService>::Install(nullptr);
    return hash;
}

TEST(DeterminismTest, SameSeedAndFramesGiveTheSameMatch) {
    const std::uint64_t first = PlayAndHash(11);
    EXPECT_EQ(PlayAndHash(11), first);
    EXPECT_NE(PlayAndHash(12), first) << "the opponents' draws follow the seed";
}

}  // namespace
}  // namespace Tavoro::JarumBotol
