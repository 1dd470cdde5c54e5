// Decodes the first video stream of a file with libavformat / libavcodec and converts frames to
// RGBA with libswscale, which the first decoder of a run loads (engine/video/ffmpeg.h). Frames are
// read one ahead of the one on show, never the whole clip.
// Times are engine ticks (platform/routine.h) from the clip's first frame, so that a frame's time
// compares exactly with the engine's clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/assets.h"
#include "platform/error.h"

namespace engine::detail {

// A file that cannot be opened or decoded; the message says why (FFmpeg's reason).
class VideoError : public Error {
public:
    using Error::Error;
};

class VideoDecoder {
public:
    // Opens `file` and decodes its first frame (not yet on show: advance_to(0) shows it).
    // Throws VideoError, also when FFmpeg cannot be loaded.
    explicit VideoDecoder(const std::filesystem::path& file);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Puts on show the last frame whose time is at or before `ticks`, decoding forward only as far
    // as that. Returns true when the frame on show changed. Throws VideoError.
    bool advance_to(std::int64_t ticks);
    // True once the last frame is on show and `ticks` has reached its end.
    [[nodiscard]] bool ended_by(std::int64_t ticks) const noexcept;
    // The clip's length: the end of its last frame, known once that frame has been decoded.
    [[nodiscard]] std::optional<std::int64_t> length() const noexcept;
    // Back to the first frame (decoded, not yet on show). Throws VideoError.
    void rewind();
    // Writes the frame on show into `texture` (size and RGBA pixels) and drops its backend data.
    void write_rgba(Texture& texture);

    [[nodiscard]] int width() const noexcept;
    [[nodiscard]] int height() const noexcept;
    // Frames decoded since opening, rewinds included.
    [[nodiscard]] std::int64_t frames_decoded() const noexcept { return frames_decoded_; }

private:
    struct Ffmpeg;
    bool decode_next();
    void stamp_pending();

    std::unique_ptr<Ffmpeg> av_;
    bool has_pending_ = false;  // a decoded frame waits after the one on show
    bool has_shown_ = false;
    bool input_drained_ = false;  // the end of the file was handed to the decoder
    std::int64_t pending_time_ = 0, pending_end_ = 0;
    std::int64_t latest_end_ = 0;  // the latest end of a frame decoded so far
    std::optional<std::int64_t> length_;
    std::int64_t frames_decoded_ = 0;
};

}  // namespace engine::detail
