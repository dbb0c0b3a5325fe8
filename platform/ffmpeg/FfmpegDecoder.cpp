/*
 * Turns a video file into a run of RGBA frames that starts over when the file ends. Open checks
 * the container and the frame size, starts the codec and decodes the first frame; Decode then
 * pulls the next one into frame_, feeding the codec packets from the file. CopyTo converts what
 * frame_ holds, so it gives the latest frame and can be called right after Open. A failure while
 * opening or decoding closes everything and leaves its reason in error_.
 */
#include "platform/ffmpeg/FfmpegDecoder.h"

#include <algorithm>

#include "platform/ffmpeg/FfmpegLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// The containers a promoted game's video comes in; anything else is refused unread.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
// A file whose next frame does not come within this many packets is taken as broken.
constexpr int kMaxPacketsPerFrame = 512;
constexpr double kFallbackRate = 25.0;
constexpr double kMaxRate = 120.0;

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

FfmpegDecoder::FfmpegDecoder() {
    QuietFfmpegLog();
}

FfmpegDecoder::~FfmpegDecoder() {
    Close();
}

bool FfmpegDecoder::Open(const std::filesystem::path& file, int maxWidth, int maxHeight) {
    Close();
    maxWidth_ = maxWidth;
    maxHeight_ = maxHeight;
    error_.clear();
    if (!OpenStream(file) || !OpenCodec()) return false;
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) return Fail("out of memory");
    return Decode();
}

// May be called in any state, as these FFmpeg calls accept null. error_ is kept, so the reason
// survives the Close inside Fail. sws_freeContext cannot clear the caller's pointer, so scaler_ is
// cleared by hand.
void FfmpegDecoder::Close() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    stream_ = -1;
    width_ = height_ = 0;
    framesPerSecond_ = 0.0;
    draining_ = false;
}

bool FfmpegDecoder::Fail(const std::string& why) {
    error_ = why;
    Close();
    return false;
}

bool FfmpegDecoder::OpenStream(const std::filesystem::path& file) {
    // The "file:" prefix and the protocol list keep a name from reaching any other protocol.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    const std::string url = "file:" + file.string();
    int code = avformat_open_input(&format_, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (code < 0) return Fail("cannot open the file: " + AvError(code));
    code = avformat_find_stream_info(format_, nullptr);
    if (code < 0) return Fail("cannot read the file: " + AvError(code));
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream_ < 0) return Fail("the file holds no video");
    // The demuxer then skips the packets of sound and other streams, which would otherwise use up
    // kMaxPacketsPerFrame.
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
        if (static_cast<int>(i) != stream_) format_->streams[i]->discard = AVDISCARD_ALL;
    }
    const AVStream* stream = format_->streams[stream_];
    width_ = stream->codecpar->width;
    height_ = stream->codecpar->height;
    // Refused before a frame is decoded, so a huge frame is never allocated.
    if (!WithinLimits(width_, height_)) return false;
    const AVRational rate = av_guess_frame_rate(format_, const_cast<AVStream*>(stream), nullptr);
    // A file that names no usable rate plays at 25; a rate of 240 is cut to 120, and one frame
    // every two seconds is raised to 1.
    framesPerSecond_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : kFallbackRate;
    framesPerSecond_ = std::clamp(framesPerSecond_, 1.0, kMaxRate);
    return true;
}

bool FfmpegDecoder::OpenCodec() {
    const AVCodecParameters* parameters = format_->streams[stream_]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) return Fail("no decoder for this kind of video");
    codec_ = avcodec_alloc_context3(codec);
    if (!codec_) return Fail("out of memory");
    int code = avcodec_parameters_to_context(codec_, parameters);
    if (code >= 0) {
        codec_->thread_count = 1;
        code = avcodec_open2(codec_, codec, nullptr);
    }
    if (code < 0) return Fail("cannot start the decoder: " + AvError(code));
    return true;
}

bool FfmpegDecoder::Decode() {
    if (!IsOpen()) return false;
    return ReceiveFrame() && CheckFrame();
}

bool FfmpegDecoder::ReceiveFrame() {
    bool rewound = false;
    // The codec is asked before it is fed, since one packet can yield several frames or none yet.
    // The count runs on through a rewind, but finding the end of the file does not add to it: the
    // codec then answers with its last frames or AVERROR_EOF.
    for (int packets = 0; packets < kMaxPacketsPerFrame;) {
        const int code = avcodec_receive_frame(codec_, frame_);
        if (code == 0) return true;
        if (code == AVERROR_EOF) {
            // Starting over twice without a frame in between means there is none to show.
            if (rewound) return Fail("no frame of the file decodes");
            if (!Rewind()) return false;
            rewound = true;
            continue;
        }
        if (code != AVERROR(EAGAIN)) return Fail("a frame does not decode: " + AvError(code));
        bool ended = false;
        if (!FeedPacket(ended)) return false;
        if (!ended) ++packets;
    }
    return Fail("no frame within " + std::to_string(kMaxPacketsPerFrame) + " packets");
}

bool FfmpegDecoder::FeedPacket(bool& ended) {
    const int read = av_read_frame(format_, packet_);
    if (read == AVERROR_EOF) {
        // Asks the codec for the frames it still holds, then for its end.
        ended = true;
        if (!draining_) avcodec_send_packet(codec_, nullptr);
        draining_ = true;
        return true;
    }
    if (read < 0) return Fail("cannot read the file: " + AvError(read));
    int sent = 0;
    if (packet_->stream_index == stream_) sent = avcodec_send_packet(codec_, packet_);
    // Each successful read hands over a reference, dropped here before the outcome is checked,
    // also for a packet of another stream.
    av_packet_unref(packet_);
    if (sent < 0 && sent != AVERROR(EAGAIN))
        return Fail("a frame does not decode: " + AvError(sent));
    return true;
}

bool FfmpegDecoder::Rewind() {
    // A file may start at a time other than 0. With stream -1 the seek counts in AV_TIME_BASE
    // units, as start_time does.
    const std::int64_t start = format_->start_time == AV_NOPTS_VALUE ? 0 : format_->start_time;
    const int code = av_seek_frame(format_, -1, start, AVSEEK_FLAG_BACKWARD);
    if (code < 0) return Fail("cannot start the video over: " + AvError(code));
    // Once told of the end, the codec takes no more packets until it is flushed.
    avcodec_flush_buffers(codec_);
    draining_ = false;
    return true;
}

// The size can differ from the one the container named and can change in mid-file, so the limits
// are checked again for each frame, and width_ and height_ follow it.
bool FfmpegDecoder::CheckFrame() {
    if (frame_->width <= 0 || frame_->height <= 0) return Fail("a frame has no size");
    if (!WithinLimits(frame_->width, frame_->height)) return false;
    width_ = frame_->width;
    height_ = frame_->height;
    return true;
}

bool FfmpegDecoder::WithinLimits(int width, int height) {
    if (width <= maxWidth_ && height <= maxHeight_) return true;
    return Fail("frames of " + Size(width, height) + " are larger than " +
                Size(maxWidth_, maxHeight_));
}

// rgba must have room for width_ * height_ * 4 bytes, with no padding between rows: a 640x360
// frame takes 921600.
bool FfmpegDecoder::CopyTo(std::uint8_t* rgba) {
    if (!IsOpen()) return false;
    // Kept between calls and rebuilt only when the size or the pixel format changes.
    scaler_ = sws_getCachedContext(scaler_, width_, height_,
                                   static_cast<AVPixelFormat>(frame_->format), width_, height_,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    std::uint8_t* rows[1] = {rgba};
    const int stride[1] = {width_ * 4};
    sws_scale(scaler_, frame_->data, frame_->linesize, 0, height_, rows, stride);
    return true;
}
