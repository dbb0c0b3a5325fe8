#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound asset: mono 16-bit samples at a fixed rate. The game's clips are synthesized at
// start-up, so a clip is plain data shared by every source that plays it.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<std::int16_t> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
