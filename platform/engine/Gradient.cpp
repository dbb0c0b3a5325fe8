#include "platform/engine/Gradient.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Mathf.h"

namespace {

// Blends between the two keys around t, holding the end keys beyond them. Keys is sorted by
// time and not empty.
template <typename Key, typename Value, typename Blend>
Value Sample(const std::vector<Key>& keys, float t, Value Key::*value, Blend blend) {
    // Written so that a NaN t also takes the first key instead of searching past the end.
    if (!(t > keys.front().time)) return keys.front().*value;
    if (t >= keys.back().time) return keys.back().*value;
    const auto next =
        std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time > t; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    return blend((*prev).*value, (*next).*value, (t - prev->time) / span);
}

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortByTime(colorKeys_);
    SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
    Color result = colorKeys_.empty()
                       ? Color::white()
                       : Sample(colorKeys_, t, &GradientColorKey::color, Color::LerpUnclamped);
    result.a = alphaKeys_.empty()
                   ? 1.0f
                   : Sample(alphaKeys_, t, &GradientAlphaKey::alpha, Mathf::LerpUnclamped);
    return result;
}
