/*
 * Passes frames to the video module's encoder, created by the first Open and kept for later ones.
 * The calls go Open, Write for each frame, then Finish; before an encoder exists, Write and Finish
 * fail with a fixed message. error() reads the encoder's text once there is one.
 */
#include "platform/video/VideoEncoder.h"

#include "platform/engine/ModuleLoader.h"
#include "platform/ui/Texture2D.h"
#include "platform/video/VideoEncoding.h"
#include "platform/video/VideoModule.h"

namespace {

constexpr const char* kNotOpen = "the encoder is not open";

}  // namespace

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const std::filesystem::path& file, int width, int height,
                        int framesPerSecond) {
    // A module that failed to open leaves encoding_ empty, so the next Open asks for it again.
    if (!encoding_) {
        const VideoModule* module = VideoModule::Open();
        if (!module) {
            error_ = VideoModule::Loader().failure();
            return false;
        }
        encoding_.reset(module->newEncoder());
    }
    return encoding_->Open(file, width, height, framesPerSecond);
}

bool VideoEncoder::Write(const Texture2D& frame) {
    if (!encoding_) {
        error_ = kNotOpen;
        return false;
    }
    return encoding_->Write(frame.pixels().data(), frame.width(), frame.height());
}

bool VideoEncoder::Finish() {
    if (!encoding_) {
        error_ = kNotOpen;
        return false;
    }
    return encoding_->Finish();
}

const std::string& VideoEncoder::error() const {
    return encoding_ ? encoding_->error() : error_;
}
