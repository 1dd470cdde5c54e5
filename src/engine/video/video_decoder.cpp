// Video decoding for the video player (engine/video/video_decoder.h).
//
// Library: libvpx (its VP9 decoder, on one thread; each failure is reported with libvpx's reason).
// A decoder decodes on the thread that calls it, one at a time; it holds libvpx's latest picture and
// the packets of one group of pictures at most.
#include "engine/video/video_decoder.h"

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/video/webm_reader.h"
#include "engine/video/yuv_to_rgba.h"
#include "platform/routine.h"

namespace engine::detail {
namespace {

std::ifstream open_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw VideoError("cannot open the file: " + std::generic_category().message(errno));
    return in;
}

}  // namespace

struct VideoDecoder::Vpx {
    explicit Vpx(const std::filesystem::path& file) : in(open_file(file)), reader(in) {
        vpx_codec_dec_cfg_t config{};
        config.threads = 1;
        if (vpx_codec_dec_init(&codec, vpx_codec_vp9_dx(), &config, 0) != VPX_CODEC_OK)
            throw VideoError("cannot start the VP9 decoder: " + reason());
    }
    ~Vpx() { vpx_codec_destroy(&codec); }
    Vpx(const Vpx&) = delete;
    Vpx& operator=(const Vpx&) = delete;

    // libvpx's reason for its last failure.
    [[nodiscard]] std::string reason() {
        const char* detail = vpx_codec_error_detail(&codec);
        return std::string(vpx_codec_error(&codec)) + (detail ? std::string(" (") + detail + ")" : "");
    }

    std::ifstream in;
    WebmReader reader;
    vpx_codec_ctx_t codec{};
    WebmFrame pending;                 // the packet after the one on show
    std::vector<WebmFrame> undecoded;  // read, not yet decoded; the last is the one on show
    vpx_image_t* picture = nullptr;    // the latest picture decoded: libvpx's, until the next decode
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file) : vpx_(std::make_unique<Vpx>(file)) {
    if (!(has_pending_ = read_next())) throw VideoError("Invalid data: the clip has no video frames");
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const noexcept { return vpx_->reader.width(); }
int VideoDecoder::height() const noexcept { return vpx_->reader.height(); }
std::optional<std::int64_t> VideoDecoder::length() const noexcept { return length_; }

bool VideoDecoder::ended_by(std::int64_t ticks) const noexcept {
    return has_shown_ && !has_pending_ && length_ && ticks >= *length_;
}

bool VideoDecoder::advance_to(std::int64_t ticks) {
    bool changed = false;
    while (has_pending_ && vpx_->pending.time <= ticks) {
        if (vpx_->pending.key) vpx_->undecoded.clear();  // what came before is not needed to decode it
        vpx_->undecoded.push_back(std::move(vpx_->pending));
        has_shown_ = changed = true;
        has_pending_ = read_next();
    }
    return changed;
}

void VideoDecoder::rewind() {
    vpx_->reader.rewind();
    vpx_->undecoded.clear();
    has_shown_ = false;
    last_read_.reset();
    last_step_ = 0;
    if (!(has_pending_ = read_next())) throw VideoError("no frame after rewinding to the start");
}

// Reads the clip's next packet into `pending`; false at the end of the clip, whose length is then
// known: a frame lasts until the next one's time, the last one DefaultDuration, else as long as the
// one before it, else 1/30 s.
bool VideoDecoder::read_next() {
    if (vpx_->reader.next(vpx_->pending)) {
        if (last_read_) last_step_ = vpx_->pending.time - *last_read_;
        last_read_ = vpx_->pending.time;
        return true;
    }
    const std::int64_t last =
        vpx_->reader.default_duration().value_or(last_step_ > 0 ? last_step_ : ticks_per_second / 30);
    length_ = last_read_.value_or(0) + last;
    return false;
}

// Decodes the packets read since the last decode, so that `picture` is the frame on show. When the
// last of them gives no picture, there is none: the texture keeps the one it has.
void VideoDecoder::decode_to_shown() {
    for (const WebmFrame& packet : vpx_->undecoded) {
        vpx_->picture = nullptr;
        if (vpx_codec_decode(&vpx_->codec, packet.data.data(), static_cast<unsigned>(packet.data.size()),
                             nullptr, 0) != VPX_CODEC_OK)
            throw VideoError("cannot decode a frame: " + vpx_->reason());
        vpx_codec_iter_t next = nullptr;
        while (vpx_image_t* picture = vpx_codec_get_frame(&vpx_->codec, &next)) {
            vpx_->picture = picture;
            ++frames_decoded_;
        }
    }
    vpx_->undecoded.clear();
}

void VideoDecoder::write_rgba(Texture& texture) {
    if (!has_shown_) return;
    decode_to_shown();
    const vpx_image_t* picture = vpx_->picture;
    if (!picture) return;
    if (picture->fmt != VPX_IMG_FMT_I420)
        throw VideoError("its frames are not 8-bit YUV 4:2:0 (libvpx's pixel format " +
                         std::to_string(picture->fmt) + "), which this player does not convert");
    const int w = static_cast<int>(picture->d_w), h = static_cast<int>(picture->d_h);
    texture.width = w;
    texture.height = h;
    texture.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    i420_to_rgba({.y = picture->planes[VPX_PLANE_Y],
                  .u = picture->planes[VPX_PLANE_U],
                  .v = picture->planes[VPX_PLANE_V],
                  .y_stride = picture->stride[VPX_PLANE_Y],
                  .u_stride = picture->stride[VPX_PLANE_U],
                  .v_stride = picture->stride[VPX_PLANE_V],
                  .width = w,
                  .height = h},
                 texture.rgba.data());
}

}  // namespace engine::detail
