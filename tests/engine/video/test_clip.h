// Writes small test clips with libavcodec / libavformat: runs of solid-colour frames, optionally with
// stripes of another colour at the sides, so the video tests need no ffmpeg program and no binary
// fixtures.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_clip {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct ClipSpec {
    std::string encoder = "libvpx-vp9";  // or "mpeg4"; the container follows the file's extension
    int frames_per_second = 10;
    std::vector<Rgb> colours;  // one run of frames each
    int frames_per_colour = 5;
    // Both even, because the chroma planes that fill() paints hold half as many columns and rows.
    int width = 32, height = 48;
    int edge_width = 0;  // columns at the left and right of every frame painted `edge` instead
    Rgb edge{};
};

namespace detail {

// `code` is a libav error number; 0 means there is none, and the message then ends after `what`.
[[noreturn]] inline void fail(const std::string& what, int code = 0) {
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    if (code) av_strerror(code, reason, sizeof reason);
    throw std::runtime_error("test clip: " + what + (code ? std::string(": ") + reason : std::string()));
}

// BT.601, limited range: what the decoder's conversion back to RGB expects.
struct Yuv {
    std::uint8_t y, u, v;
};
// The 0.5 turns the cut to an integer into rounding, as no result is negative. Example: {230, 20,
// 20} gives y 87.6, u 97.4 and v 220.7 after the 0.5 is added, stored as 87, 97 and 220.
inline Yuv yuv(Rgb c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    return {static_cast<std::uint8_t>(16 + 65.481 * r + 128.553 * g + 24.966 * b + 0.5),
            static_cast<std::uint8_t>(128 - 37.797 * r - 74.203 * g + 112.0 * b + 0.5),
            static_cast<std::uint8_t>(128 + 112.0 * r - 93.786 * g - 18.214 * b + 0.5)};
}

// Paints the frame `c`, with `edge_width` columns of `edge` at either side.
inline void fill(AVFrame& f, Rgb c, int edge_width, Rgb edge) {
    const Yuv main = yuv(c), side = yuv(edge);
    // With width 32 and edge_width 8, columns 0 to 7 and 24 to 31 are `side`. An edge_width of 0
    // matches no column.
    const auto at = [&](int x) { return x < edge_width || x >= f.width - edge_width ? side : main; };
    // Rows are stepped by linesize, not by width, since libavutil may pad each row for alignment.
    for (int row = 0; row < f.height; ++row)
        for (int x = 0; x < f.width; ++x) f.data[0][row * f.linesize[0] + x] = at(x).y;
    // 4:2:0 keeps one chroma sample for 2 x 2 pixels. Sample x takes the colour of column 2 * x,
    // so an even edge_width puts the chroma border exactly on the luma border: 8 columns become 4
    // samples.
    for (int row = 0; row < f.height / 2; ++row)
        for (int x = 0; x < f.width / 2; ++x) {
            f.data[1][row * f.linesize[1] + x] = at(2 * x).u;
            f.data[2][row * f.linesize[2] + x] = at(2 * x).v;
        }
}

// Moves every packet the encoder has ready into the file. It returns on EAGAIN, when the encoder
// wants another frame, and on EOF, once a flush is finished, so write() uses it both after each
// frame and at the end.
inline void drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
    for (;;) {
        const int r = avcodec_receive_packet(codec, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
        if (r < 0) fail("encoding", r);
        // The muxer may have replaced the stream's time base when the header was written. With a
        // base of 1/1000, for example, pts 5 in tenths of a second becomes 500.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // av_interleaved_write_frame takes over the packet's data and leaves it blank, so the next
        // round can reuse the same packet.
        if (int w = av_interleaved_write_frame(format, packet); w < 0) fail("writing a packet", w);
    }
}

}  // namespace detail

// Encodes the clip into `file`. Throws std::runtime_error.
inline void write(const std::filesystem::path& file, const ClipSpec& clip) {
    using detail::fail;
    av_log_set_level(AV_LOG_ERROR);  // the encoders' banners and notes would fill the test output
    AVFormatContext* format = nullptr;
    if (int r = avformat_alloc_output_context2(&format, nullptr, nullptr, file.c_str()); r < 0)
        fail("container", r);
    const AVCodec* encoder = avcodec_find_encoder_by_name(clip.encoder.c_str());
    if (!encoder) fail("no encoder " + clip.encoder);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = clip.width;
    codec->height = clip.height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = {1, clip.frames_per_second};
    codec->framerate = {clip.frames_per_second, 1};
    codec->gop_size = clip.frames_per_colour;
    codec->max_b_frames = 0;
    codec->bit_rate = 400000;
    if (clip.encoder == "libvpx-vp9") {
        av_opt_set(codec->priv_data, "deadline", "realtime", 0);
        av_opt_set_int(codec->priv_data, "cpu-used", 8, 0);
    }
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = avcodec_open2(codec, encoder, nullptr); r < 0) fail("opening " + clip.encoder, r);
    avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    if (int r = avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE); r < 0)
        fail("opening " + file.string(), r);
    if (int r = avformat_write_header(format, nullptr); r < 0) fail("header", r);

    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = clip.width;
    frame->height = clip.height;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    std::int64_t pts = 0;
    for (const Rgb& colour : clip.colours)
        for (int i = 0; i < clip.frames_per_colour; ++i) {
            av_frame_make_writable(frame);
            detail::fill(*frame, colour, clip.edge_width, clip.edge);
            frame->pts = pts++;
            if (int r = avcodec_send_frame(codec, frame); r < 0) fail("sending a frame", r);
            detail::drain(codec, format, stream, packet);
        }
    avcodec_send_frame(codec, nullptr);
    detail::drain(codec, format, stream, packet);
    av_write_trailer(format);

    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avio_closep(&format->pb);
    avformat_free_context(format);
}

}  // namespace test_clip
