#include "platform/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/engine/AssetCache.h"

namespace {

std::vector<std::int16_t> RenderSweep(float fromHz, float toHz, float seconds) {
    constexpr float kTwoPi = 6.28318530718f;
    constexpr double kTurn = 6.283185307179586;
    constexpr float kFade = 0.01f;
    constexpr float kLoudness = 0.35f * 32767.0f;
    const int count = std::max(1, static_cast<int>(seconds * AudioClip::kSampleRate));
    std::vector<std::int16_t> samples(static_cast<size_t>(count));
    // Kept within one turn, where sin is fast and exact.
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        const float hz = fromHz + (toHz - fromHz) * (t / seconds);
        phase += kTwoPi * hz / AudioClip::kSampleRate;
        if (phase >= kTurn) phase -= kTurn;
        const float envelope = std::min({1.0f, t / kFade, (seconds - t) / kFade});
        samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(
            std::sin(static_cast<float>(phase)) * kLoudness * std::max(0.0f, envelope));
    }
    return samples;
}

// The sweep's parameters exactly, as the source its kept clip was made from.
std::string SweepSource(float fromHz, float toHz, float seconds) {
    std::string source;
    for (float value : {fromHz, toHz, seconds}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        source += std::to_string(bits) + " ";
    }
    return source;
}

}  // namespace

AudioClipPtr ToneSynth::Sweep(std::string name, float fromHz, float toHz, float seconds) {
    // Made once for the process: every scene's sound player asks for the same effects.
    return AssetCache::Get<AudioClip>(
        "tone sweep: " + name, SweepSource(fromHz, toHz, seconds),
        [&] { return AudioClip(name, RenderSweep(fromHz, toHz, seconds)); });
}
