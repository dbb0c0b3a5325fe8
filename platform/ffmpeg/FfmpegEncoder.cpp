/*
 * Encodes RGBA frames as H.264 into an MP4 file. Open sets up the encoder and writes the file's
 * header, Write converts one frame and hands it to the encoder, and Drain moves the packets that
 * are ready into the file. Finish has to come last: it flushes the frames the encoder still holds
 * and writes the trailer, without which the MP4 cannot be played. A failure releases everything,
 * so encoding can go on only after a new Open.
 */
#include "platform/ffmpeg/FfmpegEncoder.h"

#include "platform/ffmpeg/FfmpegLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

FfmpegEncoder::~FfmpegEncoder() {
    Release();
}

void FfmpegEncoder::Release() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    if (format_) {
        // The file is closed first, as avformat_free_context does not do it. That call also frees
        // the stream, so stream_ is only cleared.
        avio_closep(&format_->pb);
        avformat_free_context(format_);
        format_ = nullptr;
    }
    stream_ = nullptr;
}

bool FfmpegEncoder::Fail(const std::string& why) {
    error_ = why;
    Release();
    return false;
}

bool FfmpegEncoder::Open(const std::filesystem::path& file, int width, int height,
                         int framesPerSecond) {
    Release();
    QuietFfmpegLog();
    // YUV 4:2:0 stores colour at half the width and height, so both must be even: 1280x720 passes,
    // 1281x720 does not.
    if (width <= 0 || height <= 0 || width % 2 || height % 2) return Fail("odd frame size");
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) return Fail("no H.264 encoder");
    int code = avformat_alloc_output_context2(&format_, nullptr, "mp4", file.c_str());
    if (code < 0) return Fail("cannot start the file: " + AvError(code));
    stream_ = avformat_new_stream(format_, nullptr);
    codec_ = avcodec_alloc_context3(codec);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!stream_ || !codec_ || !frame_ || !packet_) return Fail("out of memory");
    codec_->width = width;
    codec_->height = height;
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    codec_->time_base = AVRational{1, framesPerSecond};
    codec_->framerate = AVRational{framesPerSecond, 1};
    // At most two seconds between key frames: 60 frames at 30 per second.
    codec_->gop_size = framesPerSecond * 2;
    // One thread keeps the output the same on every machine.
    codec_->thread_count = 1;
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(codec_->priv_data, "preset", "veryslow", 0);
    av_opt_set(codec_->priv_data, "crf", "30", 0);
    code = avcodec_open2(codec_, codec, nullptr);
    if (code < 0) return Fail("cannot start the encoder: " + AvError(code));
    // Copied after the encoder is opened, since only then are its global headers filled in.
    avcodec_parameters_from_context(stream_->codecpar, codec_);
    stream_->time_base = codec_->time_base;
    frame_->format = codec_->pix_fmt;
    frame_->width = width;
    frame_->height = height;
    code = av_frame_get_buffer(frame_, 0);
    if (code >= 0) code = avio_open(&format_->pb, file.c_str(), AVIO_FLAG_WRITE);
    if (code >= 0) code = avformat_write_header(format_, nullptr);
    if (code < 0) return Fail("cannot write the file: " + AvError(code));
    next_ = 0;
    return true;
}

bool FfmpegEncoder::Write(const std::uint8_t* rgba, int width, int height) {
    if (!codec_) return Fail("the encoder is not open");
    if (width != codec_->width || height != codec_->height) return Fail("a frame of another size");
    scaler_ = sws_getCachedContext(scaler_, codec_->width, codec_->height, AV_PIX_FMT_RGBA,
                                   codec_->width, codec_->height, codec_->pix_fmt, SWS_BICUBIC,
                                   nullptr, nullptr, nullptr);
    // The encoder may still hold the buffer of the previous frame; frame_ then gets a fresh one
    // here.
    int code = av_frame_make_writable(frame_);
    if (!scaler_ || code < 0) return Fail("cannot convert a frame");
    const std::uint8_t* rows[1] = {rgba};
    const int stride[1] = {width * 4};
    sws_scale(scaler_, rows, stride, 0, codec_->height, frame_->data, frame_->linesize);
    frame_->pts = next_++;
    code = avcodec_send_frame(codec_, frame_);
    if (code < 0) return Fail("cannot encode a frame: " + AvError(code));
    return Drain();
}

// One Write may yield no packet or several, as the encoder can hold frames back. AVERROR(EAGAIN)
// means it needs another frame, AVERROR_EOF that the flush is complete.
bool FfmpegEncoder::Drain() {
    for (;;) {
        const int code = avcodec_receive_packet(codec_, packet_);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) return Fail("cannot encode a frame: " + AvError(code));
        // avformat_write_header may have replaced the stream's time base. Frame 3 at 30 per second
        // stands at 0.1 seconds, so with a base of 1/15360 its time becomes 1536.
        av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        const int written = av_interleaved_write_frame(format_, packet_);
        if (written < 0) return Fail("cannot write the file: " + AvError(written));
    }
}

bool FfmpegEncoder::Finish() {
    if (!codec_) return Fail("the encoder is not open");
    avcodec_send_frame(codec_, nullptr);
    if (!Drain()) return false;
    const int code = av_write_trailer(format_);
    if (code < 0) return Fail("cannot complete the file: " + AvError(code));
    Release();
    return true;
}
