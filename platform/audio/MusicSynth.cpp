#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/engine/AssetCache.h"
#include "platform/engine/BackgroundWorker.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr double kTurn = 6.283185307179586;
constexpr float kBeat = 60.0f / MusicSynth::kBeatsPerMinute;
constexpr float kPeak = 0.5f * 32767.0f;
constexpr int kRest = -1;

// A note as a semitone number (MIDI: 60 is middle C) held for a number of eighth beats.
struct Note {
    int pitch;
    int eighths;
};

float Frequency(int pitch) {
    return 440.0f * std::pow(2.0f, static_cast<float>(pitch - 69) / 12.0f);
}

// C, G, A minor, F: each bar's melody stays on its chord's tones.
const std::vector<Note> kMelody = {
    {72, 1},    {76, 1}, {79, 2}, {76, 1}, {74, 1}, {72, 2}, {71, 1}, {74, 1}, {79, 2},
    {77, 1},    {76, 1}, {74, 2}, {72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 1},
    {kRest, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 1}, {74, 2}, {72, 2},
};
const std::vector<Note> kBass = {
    {48, 2}, {55, 2}, {52, 2}, {55, 2}, {43, 2}, {50, 2}, {47, 2}, {50, 2},
    {45, 2}, {52, 2}, {48, 2}, {52, 2}, {41, 2}, {48, 2}, {45, 2}, {48, 2},
};

// Rises over a few milliseconds, settles, and is silent again by the end of the note. Made
// sample by sample, so it multiplies by reciprocals where a division would cost several times
// as much.
float Envelope(float t, float length) {
    constexpr float kAttack = 0.006f, kDecay = 0.08f, kSustain = 0.6f, kRelease = 0.04f;
    const float rise = std::min(t * (1.0f / kAttack), 1.0f);
    const float settle = t < kDecay ? 1.0f - (1.0f - kSustain) * (t * (1.0f / kDecay)) : kSustain;
    const float fall = std::clamp((length - t) * (1.0f / kRelease), 0.0f, 1.0f);
    return rise * settle * fall;
}

// A voice's harmonics come from its phase's sine and cosine by the multiple-angle formulas, so a
// sample costs one sine (and cosine) however many harmonics sound.

// Odd harmonics falling away: a soft square, bright enough to carry the tune.
float Lead(float phase) {
    const float sine = std::sin(phase);
    const float square = sine * sine;
    const float third = sine * (3.0f - 4.0f * square);
    const float fifth = sine * (5.0f - 20.0f * square + 16.0f * square * square);
    return sine + third * (1.0f / 5.0f) + fifth * (1.0f / 12.0f);
}

float Bass(float phase) {
    const float sine = std::sin(phase);
    const float second = 2.0f * sine * std::cos(phase);
    return sine + 0.3f * second;
}

template <class Voice>
void AddVoice(std::vector<float>& mix, const std::vector<Note>& notes, float loudness,
              Voice voice) {
    constexpr float kSecondsPerSample = 1.0f / AudioClip::kSampleRate;
    std::size_t start = 0;
    for (const Note& note : notes) {
        const float length = static_cast<float>(note.eighths) * kBeat * 0.5f;
        const auto count = static_cast<std::size_t>(length * AudioClip::kSampleRate);
        if (note.pitch != kRest) {
            const float step = kTwoPi * Frequency(note.pitch) / AudioClip::kSampleRate;
            // The phase is kept within one turn, where sin is fast and exact; a phase of
            // thousands of radians sends every sample down its slow path.
            double phase = 0.0;
            for (std::size_t i = 0; i < count && start + i < mix.size(); ++i) {
                const float t = static_cast<float>(i) * kSecondsPerSample;
                mix[start + i] += loudness * Envelope(t, length) * voice(static_cast<float>(phase));
                phase += step;
                if (phase >= kTurn) phase -= kTurn;
            }
        }
        start += count;
    }
}

// A short burst of noise on every off-beat, from a fixed seed so the music is the same each run.
void AddTicks(std::vector<float>& mix, float loudness) {
    std::uint32_t noise = 22222u;
    const auto eighth = static_cast<std::size_t>(kBeat * 0.5f * AudioClip::kSampleRate);
    const auto tick = static_cast<std::size_t>(0.03f * AudioClip::kSampleRate);
    for (std::size_t start = eighth; start < mix.size(); start += 2 * eighth) {
        for (std::size_t i = 0; i < tick && start + i < mix.size(); ++i) {
            noise = noise * 1664525u + 1013904223u;
            const float white =
                static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
            const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(tick);
            mix[start + i] += loudness * white * fade * fade;
        }
    }
}

std::vector<std::int16_t> RenderLoop() {
    std::vector<float> mix(
        static_cast<std::size_t>(MusicSynth::kLoopSeconds * AudioClip::kSampleRate), 0.0f);
    // Handed over as lambdas, which the loop inlines, where a function pointer is a call a sample.
    AddVoice(mix, kMelody, 0.45f, [](float phase) { return Lead(phase); });
    AddVoice(mix, kBass, 0.5f, [](float phase) { return Bass(phase); });
    AddTicks(mix, 0.08f);
    float loudest = 0.0f;
    for (float s : mix) loudest = std::max(loudest, std::fabs(s));
    const float gain = loudest > 0.0f ? kPeak / loudest : 0.0f;
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [gain](float s) { return static_cast<std::int16_t>(std::lround(s * gain)); });
    return samples;
}

// The render ahead, and the lock that lets one render run at a time. The task is the later
// member, so at exit it waits for its render before the lock goes.
struct AheadRender {
    std::mutex lock;
    BackgroundWorker task;
};

AheadRender& Ahead() {
    static AheadRender ahead;
    return ahead;
}

}  // namespace

AudioClipPtr MusicSynth::BackgroundLoop(std::string name) {
    const std::lock_guard<std::mutex> hold(Ahead().lock);
    return AssetCache::Get<AudioClip>("background music: " + name, "",
                                      [&] { return AudioClip(name, RenderLoop()); });
}

void MusicSynth::RenderAhead() {
    Ahead().task.Post([] { BackgroundLoop(); });
}
