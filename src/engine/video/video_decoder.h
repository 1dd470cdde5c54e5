// Decodes the VP9 video track of a WebM file: our own reader takes the frames out of the file
// (engine/video/webm_reader.h), libvpx decodes them and engine/video/yuv_to_rgba.h converts them.
// The clock moves through the file's packets only (one read ahead of the one on show); a frame is
// decoded when its pixels are wanted, from the packets read since the last decode or the last key
// frame, whichever is later. So a run that draws nothing decodes nothing, and one that draws every
// frame decodes each frame once. A clip of another codec or container is refused.
// Times are engine ticks (platform/routine.h) from the clip's first frame, so that a frame's time
// compares exactly with the engine's clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/video/video_error.h"
#include "platform/assets.h"

namespace engine::detail {

class VideoDecoder {
  public:
    // Opens `file` and reads its first packet (not yet on show: advance_to(0) shows it).
    // Throws VideoError.
    explicit VideoDecoder(const std::filesystem::path& file);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Puts on show the last frame whose time is at or before `ticks`, reading forward only as far
    // as that. Returns true when the frame on show changed. Throws VideoError.
    bool advance_to(std::int64_t ticks);
    // True once the last frame is on show and `ticks` has reached its end.
    [[nodiscard]] bool ended_by(std::int64_t ticks) const noexcept;
    // The clip's length: the end of its last frame, known once that frame has been read.
    [[nodiscard]] std::optional<std::int64_t> length() const noexcept;
    // Back to the first frame (read, not yet on show). Throws VideoError.
    void rewind();
    // Decodes the frame on show if need be and writes it into `texture` (size and RGBA pixels);
    // nothing before the first advance_to. Throws VideoError.
    void write_rgba(Texture& texture);

    [[nodiscard]] int width() const noexcept;
    [[nodiscard]] int height() const noexcept;
    // Frames decoded since opening, rewinds included.
    [[nodiscard]] std::int64_t frames_decoded() const noexcept { return frames_decoded_; }

  private:
    struct Vpx;
    bool read_next();
    void decode_to_shown();

    std::unique_ptr<Vpx> vpx_;
    bool has_pending_ = false;  // a packet read waits after the one on show
    bool has_shown_ = false;
    std::optional<std::int64_t> last_read_;  // the time of the packet read last
    std::int64_t last_step_ = 0;             // its time less the time of the one before it
    std::optional<std::int64_t> length_;
    std::int64_t frames_decoded_ = 0;
};

}  // namespace engine::detail
