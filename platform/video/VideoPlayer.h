#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture2D.h"
#include "platform/video/VideoDecoder.h"

// Plays a local video file on an interface image: silent, looping, at the video's own rate in
// game time (a time scale of 0 holds it). Headless the same frames are decoded, only never
// drawn, so what a test counts is what the window would show.
class VideoPlayer : public Component {
public:
    // Frames go to this image's picture.
    Ref<Image> targetImage;
    VideoDecoder::Limits limits;
    // A slow frame decodes at most this many frames to catch up and lets the rest go.
    static constexpr int kMaxFramesPerUpdate = 3;

    VideoPlayer();

    // Whether clips play here: false in a page, or when the video module is missing (said once
    // in the log). Opens the module when it was not open.
    static bool CanPlay();
    // Whether this build ever plays clips (false in a page), without opening anything.
    static bool ClipsInThisBuild();

    // Whether `file` is a clip a player with these limits shows: it opens and its first frame
    // decodes. False, with error saying why, otherwise.
    static bool Decodes(const std::filesystem::path& file, const VideoDecoder::Limits& limits,
                        std::string& error);

    // Opens the file and puts its first frame on the image. A file that does not decode (or
    // whose frames pass the limits) shows nothing, returns false, and error() says why.
    bool SetUrl(const std::filesystem::path& file);
    const std::filesystem::path& url() const { return url_; }
    const std::string& error() const { return decoder_.error(); }
    bool isPlaying() const { return decoder_.IsOpen(); }
    // Frames decoded since the source was set, the first included.
    std::uint64_t frameCount() const { return frames_; }
    const Texture2D& picture() const { return *picture_; }

    void Update() override;

private:
    void Show();

    VideoDecoder decoder_;
    std::shared_ptr<Texture2D> picture_;
    std::filesystem::path url_;
    std::uint64_t frames_ = 0;
    double clock_ = 0.0;  // seconds of game time since the shown frame became due
};
