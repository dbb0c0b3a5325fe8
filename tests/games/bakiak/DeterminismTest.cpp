#include <bit>
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/fakes/FakeAds.h"
#include "platform/services/Service.h"
#include "scenes/bakiak/BakiakScene.h"
#include "tests/support/Harness.h"

namespace Tavoro::Bakiak {
namespace {

class TransformHash {
public:
    void Add(std::string_view text) {
        for (char c : text) Byte(static_cast<std::uint8_t>(c));
    }
    void Add(float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
    }
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t value() const { return hash_; }

private:
    void Byte(std::uint8_t b) { hash_ = (hash_ ^ b) * 1099511628211ull; }
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Plays the shipped first level for a while with a sweeping drag and hashes every transform.
std::uint64_t PlayAndHash(unsigned seed) {
    Harness h(0.02f, seed);
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    h.engine.scenes().SetSceneList({{"Bakiak", [] { BuildBakiakScene(); }}});
    h.engine.LoadScene(0);
    h.backend.Press({180, 320});
    for (int frame = 0; frame < 900; ++frame) {
        const float x = 180.0f + 120.0f * static_cast<float>((frame / 40) % 3 - 1);
        h.backend.Move({x, 320});
        h.backend.RunFrame();
    }
    TransformHash hash;
    for (const auto& object : World::Current().Objects()) {
        if (object->IsDestroyed()) continue;
        hash.Add(object->name());
        Transform* t = object->transform();
        hash.Add(t->position());
        hash.Add(t->rotation().eulerAngles());
        hash.Add(t->localScale());
    }
    Service<AdsService>::Install(nullptr);
    return hash.value();
}

TEST(DeterminismTest, SameSeedAndFramesGiveTheSameWorld) {
    const std::uint64_t first = PlayAndHash(7);
    EXPECT_EQ(PlayAndHash(7), first);
}

}  // namespace
}  // namespace Tavoro::Bakiak
