/*
 * Turns elapsed game time into decoded frames of a looping clip and shows them through one texture
 * kept for the player's whole life. SetUrl shows the first frame; Update then decodes the frames
 * that have come due and shows only the last of them.
 */
#include "platform/video/VideoPlayer.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/video/VideoModule.h"

VideoPlayer::VideoPlayer() : picture_(std::make_shared<Texture2D>()) {}

bool VideoPlayer::CanPlay() {
    return VideoModule::Open() != nullptr;
}

bool VideoPlayer::ClipsInThisBuild() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

bool VideoPlayer::Decodes(const std::filesystem::path& file, const VideoDecoder::Limits& limits,
                          std::string& error) {
    VideoDecoder decoder;
    if (decoder.Open(file, limits)) return true;
    error = decoder.error();
    return false;
}

bool VideoPlayer::SetUrl(const std::filesystem::path& file) {
    url_ = file;
    frames_ = 0;
    clock_ = 0.0;
    if (!decoder_.Open(file, limits)) {
        // Takes the previous clip's picture off the image.
        if (targetImage) targetImage->SetSprite(nullptr);
        return false;
    }
    // Open has already decoded the first frame.
    frames_ = 1;
    Show();
    return true;
}

void VideoPlayer::Show() {
    decoder_.CopyTo(*picture_);
    if (!targetImage) return;
    const auto& shown = targetImage->sprite();
    // The sprite already points at this texture, so new pixels need no new sprite unless the size
    // changed or another sprite took its place.
    if (shown && shown->texture == picture_ && shown->width == picture_->width() &&
        shown->height == picture_->height()) {
        return;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "video";
    sprite->width = picture_->width();
    sprite->height = picture_->height();
    sprite->texture = picture_;
    targetImage->SetSprite(std::move(sprite));
}

void VideoPlayer::Update() {
    if (!decoder_.IsOpen()) return;
    const double frameTime = 1.0 / decoder_.framesPerSecond();
    clock_ += Time::deltaTime();
    // At 25 frames per second a frame lasts 0.04 s: a clock of 0.10 owes 2 frames and keeps 0.02,
    // while 0.21 owes 5, decodes 3 and restarts from 0.
    const double due = std::floor(clock_ / frameTime);
    if (due < 1.0) return;
    // Frames a long stall would owe are dropped, not decoded in one go.
    clock_ = due > kMaxFramesPerUpdate ? 0.0 : clock_ - due * frameTime;
    const int decode = static_cast<int>(std::min<double>(due, kMaxFramesPerUpdate));
    for (int i = 0; i < decode; ++i) {
        // A failed decode also closes the decoder, so later updates return early and this is
        // logged once.
        if (!decoder_.Decode()) {
            Log::Info("video: " + url_.string() + " stopped playing: " + decoder_.error());
            return;
        }
        ++frames_;
    }
    Show();
}
