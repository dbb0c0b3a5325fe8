/*
 * Forwards each call to a decoder object that the video module makes, so this class holds no
 * FFmpeg code of its own. The first Open obtains that object through Ready and keeps it for later
 * files. Until then the queries answer closed, zero size and zero rate, and Decode and CopyTo do
 * nothing.
 */
#include "platform/video/VideoDecoder.h"

#include "platform/engine/AllocationCount.h"
#include "platform/engine/ModuleLoader.h"
#include "platform/ui/Texture2D.h"
#include "platform/video/VideoDecoding.h"
#include "platform/video/VideoModule.h"

VideoDecoder::VideoDecoder() = default;

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Ready() {
    if (decoding_) return true;
    const VideoModule* module = VideoModule::Open();
    if (!module) {
        // There is no decoder to ask yet, so the loader's reason is kept here for error(). The
        // next Open tries the module again.
        error_ = VideoModule::Loader().failure();
        return false;
    }
    decoding_.reset(module->newDecoder());
    return true;
}

bool VideoDecoder::Open(const std::filesystem::path& file, const Limits& limits) {
    return Ready() && decoding_->Open(file, limits.maxWidth, limits.maxHeight);
}

void VideoDecoder::Close() {
    if (decoding_) decoding_->Close();
}

bool VideoDecoder::IsOpen() const {
    return decoding_ && decoding_->IsOpen();
}

int VideoDecoder::width() const {
    return decoding_ ? decoding_->width() : 0;
}

int VideoDecoder::height() const {
    return decoding_ ? decoding_->height() : 0;
}

double VideoDecoder::framesPerSecond() const {
    return decoding_ ? decoding_->framesPerSecond() : 0.0;
}

const std::string& VideoDecoder::error() const {
    return decoding_ ? decoding_->error() : error_;
}

bool VideoDecoder::Decode() {
    // FFmpeg's decoder makes its own buffers for each frame; the frame figures count them apart.
    const AllocationCount::ClipDecoding decoding;
    return IsOpen() && decoding_->Decode();
}

void VideoDecoder::CopyTo(Texture2D& picture) {
    if (!IsOpen()) return;
    const int width = decoding_->width();
    const int height = decoding_->height();
    // Resize blackens the picture, so it runs only when the size differs.
    if (picture.width() != width || picture.height() != height) picture.Resize(width, height);
    // The version moves only after a successful conversion, so a failed one prompts no upload.
    if (decoding_->CopyTo(picture.pixels().data())) picture.Apply();
}
