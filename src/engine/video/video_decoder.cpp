// Video decoding for the video player (engine/video/video_decoder.h).
//
// Libraries: libavformat (containers), libavcodec (decoders), libswscale (to RGBA), libavutil,
// opened at the first decoder (engine/video/ffmpeg.h). FFmpeg's own log is silenced: each failure
// is reported once, by the caller, with FFmpeg's reason. A decoder decodes on the thread that calls
// it, one at a time; it holds one decoded frame and the packets of one group of pictures at most.
#include "engine/video/video_decoder.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/video/ffmpeg.h"

#include "platform/routine.h"

namespace engine::detail {
namespace {

std::string av_reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff::av_strerror(code, text, sizeof text);
    return text;
}

[[noreturn]] void fail(const std::string& what, int code) { throw VideoError(what + ": " + av_reason(code)); }


// Loads FFmpeg (once per process) and silences its log. Throws VideoError when it cannot be loaded.
void load_ffmpeg() {
    std::string error;
    if (!ff::load(error)) throw VideoError(error);
    static std::once_flag quiet;
    std::call_once(quiet, [] { ff::av_log_set_level(AV_LOG_QUIET); });
}

struct FormatClose {
    void operator()(AVFormatContext* f) const { ff::avformat_close_input(&f); }
};
struct CodecFree {
    void operator()(AVCodecContext* c) const { ff::avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { ff::av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { ff::av_packet_free(&p); }
};
struct ScaleFree {
    void operator()(SwsContext* s) const { ff::sws_freeContext(s); }
};

}  // namespace

struct VideoDecoder::Ffmpeg {
    using Packet = std::unique_ptr<AVPacket, PacketFree>;
    std::unique_ptr<AVFormatContext, FormatClose> format;
    std::unique_ptr<AVCodecContext, CodecFree> codec;
    std::unique_ptr<AVFrame, FrameFree> decoded{ff::av_frame_alloc()};  // the latest frame decoded
    std::unique_ptr<AVFrame, FrameFree> received{ff::av_frame_alloc()};  // the decoder's answer
    Packet pending{ff::av_packet_alloc()};  // the packet after the one on show
    std::vector<Packet> undecoded;          // read, not yet decoded; the last is the one on show
    std::unique_ptr<SwsContext, ScaleFree> scale;
    AVStream* stream = nullptr;
    std::int64_t origin = AV_NOPTS_VALUE;             // the first frame's timestamp
    std::int64_t frame_step = ticks_per_second / 30;  // a frame's length when the file gives none

    // A span of the stream's time base in engine ticks.
    [[nodiscard]] std::int64_t ticks(std::int64_t span) const {
        return ff::av_rescale_q(span, stream->time_base, AVRational{1, static_cast<int>(ticks_per_second)});
    }
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file)
    : av_((load_ffmpeg(), std::make_unique<Ffmpeg>())) {
    if (!av_->decoded || !av_->received || !av_->pending) throw VideoError("out of memory");

    AVFormatContext* format = nullptr;
    if (int r = ff::avformat_open_input(&format, file.c_str(), nullptr, nullptr); r < 0)
        fail("cannot open the file", r);
    av_->format.reset(format);
    if (int r = ff::avformat_find_stream_info(format, nullptr); r < 0)
        fail("cannot read the stream information", r);

    const AVCodec* decoder = nullptr;
    const int index = ff::av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0) fail("no video stream", index);
    av_->stream = format->streams[index];
    if (av_->stream->codecpar->video_delay > 0)
        throw VideoError("its frames are stored out of showing order (B-frames), which this player does "
                         "not decode; encode it without them (VP9 does)");
    const AVRational rate = ff::av_guess_frame_rate(format, av_->stream, nullptr);
    if (rate.num > 0 && rate.den > 0) av_->frame_step = ff::av_rescale(ticks_per_second, rate.den, rate.num);

    av_->codec.reset(ff::avcodec_alloc_context3(decoder));
    if (!av_->codec) throw VideoError("out of memory");
    if (int r = ff::avcodec_parameters_to_context(av_->codec.get(), av_->stream->codecpar); r < 0)
        fail("unusable codec parameters", r);
    av_->codec->thread_count = 1;
    if (int r = ff::avcodec_open2(av_->codec.get(), decoder, nullptr); r < 0)
        fail(std::string("cannot open the ") + decoder->name + " decoder", r);

    if (!(has_pending_ = read_next())) throw VideoError("the video stream has no frames");
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const noexcept { return av_->codec->width; }
int VideoDecoder::height() const noexcept { return av_->codec->height; }
std::optional<std::int64_t> VideoDecoder::length() const noexcept { return length_; }

bool VideoDecoder::ended_by(std::int64_t ticks) const noexcept {
    return has_shown_ && !has_pending_ && length_ && ticks >= *length_;
}

bool VideoDecoder::advance_to(std::int64_t ticks) {
    bool changed = false;
    while (has_pending_ && pending_time_ <= ticks) {
        if (av_->pending->flags & AV_PKT_FLAG_KEY) {  // what came before is not needed to decode it
            restart_decoder_ = restart_decoder_ || !av_->undecoded.empty();
            av_->undecoded.clear();
        }
        av_->undecoded.push_back(std::exchange(av_->pending, Ffmpeg::Packet(ff::av_packet_alloc())));
        if (!av_->pending) throw VideoError("out of memory");
        has_shown_ = changed = true;
        has_pending_ = read_next();
    }
    return changed;
}

void VideoDecoder::rewind() {
    const std::int64_t start = av_->stream->start_time == AV_NOPTS_VALUE ? 0 : av_->stream->start_time;
    if (int r = ff::av_seek_frame(av_->format.get(), av_->stream->index, start, AVSEEK_FLAG_BACKWARD); r < 0)
        fail("cannot seek to the first frame", r);
    ff::avcodec_flush_buffers(av_->codec.get());
    av_->undecoded.clear();
    has_shown_ = restart_decoder_ = false;
    pending_end_ = 0;
    if (!(has_pending_ = read_next())) throw VideoError("no frame after seeking to the start");
}

// Reads the stream's next packet into `pending` and gives it its start and end times; false at the
// end of the clip, whose length is then known.
bool VideoDecoder::read_next() {
    AVPacket* packet = av_->pending.get();
    ff::av_packet_unref(packet);  // the packet read before a rewind
    for (;;) {
        const int read = ff::av_read_frame(av_->format.get(), packet);
        if (read == AVERROR_EOF) {
            length_ = latest_end_;
            return false;
        }
        if (read < 0) fail("cannot read the file", read);
        if (packet->stream_index == av_->stream->index) break;
        ff::av_packet_unref(packet);
    }
    const std::int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (ts != AV_NOPTS_VALUE && av_->origin == AV_NOPTS_VALUE) av_->origin = ts;
    pending_time_ = ts == AV_NOPTS_VALUE ? pending_end_ : av_->ticks(ts - av_->origin);
    pending_end_ = pending_time_ + (packet->duration > 0 ? av_->ticks(packet->duration) : av_->frame_step);
    if (pending_end_ > latest_end_) latest_end_ = pending_end_;
    return true;
}

// Decodes the packets read since the last decode, so that `decoded` holds the frame on show. A packet
// that gives no picture (a damaged one) leaves the frame before it.
void VideoDecoder::decode_to_shown() {
    AVCodecContext* codec = av_->codec.get();
    if (restart_decoder_) ff::avcodec_flush_buffers(codec);
    restart_decoder_ = false;
    for (const auto& packet : av_->undecoded) {
        if (int sent = ff::avcodec_send_packet(codec, packet.get()); sent < 0) fail("cannot decode a packet", sent);
        for (;;) {
            const int got = ff::avcodec_receive_frame(codec, av_->received.get());
            if (got == AVERROR(EAGAIN)) break;
            if (got < 0) fail("cannot decode a frame", got);
            ff::av_frame_unref(av_->decoded.get());
            ff::av_frame_move_ref(av_->decoded.get(), av_->received.get());
            ++frames_decoded_;
        }
    }
    av_->undecoded.clear();
}

void VideoDecoder::write_rgba(Texture& texture) {
    if (!has_shown_) return;
    decode_to_shown();
    const AVFrame* frame = av_->decoded.get();
    if (frame->width <= 0 || frame->height <= 0) return;  // no picture decoded yet
    const int w = frame->width, h = frame->height;
    av_->scale.reset(ff::sws_getCachedContext(av_->scale.release(), w, h,
                                          static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_RGBA,
                                          SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!av_->scale) throw VideoError("cannot convert frames of this pixel format to RGBA");
    texture.width = w;
    texture.height = h;
    // swscale's vector code writes a few bytes past the last pixel: convert with a row of slack
    // behind the pixels, then drop it (shrinking keeps the allocation, so the next frame reuses it).
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    texture.rgba.resize(size + static_cast<std::size_t>(w) * 4 + 64);
    std::uint8_t* planes[4] = {texture.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    ff::sws_scale(av_->scale.get(), frame->data, frame->linesize, 0, h, planes, strides);
    texture.rgba.resize(size);
}

}  // namespace engine::detail
