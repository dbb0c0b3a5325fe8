/*
 * Synthesizes a gliding sine tone sample by sample into a new clip.
 */
#include "platform/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>

AudioClipPtr ToneSynth::Sweep(std::string name, float fromHz, float toHz, float seconds) {
    constexpr float kTwoPi = 6.28318530718f;
    constexpr float kFade = 0.01f;
    constexpr float kLoudness = 0.35f * 32767.0f;
    const int count = std::max(1, static_cast<int>(seconds * AudioClip::kSampleRate));
    std::vector<std::int16_t> samples(static_cast<size_t>(count));
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        const float hz = fromHz + (toHz - fromHz) * (t / seconds);
        // Phase is summed from the current frequency, so the wave stays continuous as the pitch
        // glides; sine of hz times t would glide at the wrong rate.
        phase += kTwoPi * hz / AudioClip::kSampleRate;
        // The lowest ramp applies: 0.005 s from either end gives 0.5.
        const float envelope = std::min({1.0f, t / kFade, (seconds - t) / kFade});
        samples[static_cast<size_t>(i)] =
            static_cast<std::int16_t>(std::sin(phase) * kLoudness * std::max(0.0f, envelope));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}
