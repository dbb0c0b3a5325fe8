/*
 * Reduces the live objects' names and transforms to one 64-bit number by feeding them, byte by
 * byte, into a running hash. Both the order of the objects and the order of their fields affect
 * the result.
 */
#include "platform/engine/WorldHash.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace {

class Fnv1a {
public:
    void Add(std::string_view text) {
        for (char c : text) Byte(static_cast<std::uint8_t>(c));
    }
    void Add(float value) {
        // Copied, not bit_cast: the page's standard library has none.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        // Takes the lowest byte first by shifting, so the result does not depend on the machine's
        // byte order.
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

}  // namespace

std::uint64_t HashWorldTransforms() {
    Fnv1a hash;
    for (const auto& object : World::Current().Objects()) {
        // Destroyed objects remain listed until they are freed, and the hash must not depend on
        // when that happens.
        if (object->IsDestroyed()) continue;
        hash.Add(object->name());
        Transform* t = object->transform();
        hash.Add(t->position());
        hash.Add(t->rotation().eulerAngles());
        hash.Add(t->localScale());
    }
    return hash.value();
}
