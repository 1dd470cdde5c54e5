// A clip being opened on a thread of its own, for the video player: the first clip of a run also
// loads FFmpeg's libraries (engine/video/ffmpeg.h), some tens of milliseconds that the frames go on
// without. Runs in simulated time wait for every opening before a frame begins (settle_clip_openings),
// so that a clip starts in the same frame on every machine.
#pragma once

#include <filesystem>
#include <future>
#include <memory>

#include "engine/video/video_decoder.h"

namespace engine::detail {

class ClipOpening {
  public:
    explicit ClipOpening(const std::filesystem::path& file);
    ~ClipOpening();  // waits for the opening thread
    ClipOpening(const ClipOpening&) = delete;
    ClipOpening& operator=(const ClipOpening&) = delete;

    [[nodiscard]] bool ended() const;
    void wait() const { decoder_.wait(); }
    // The open decoder, once ended(). Throws what the opening threw (VideoError, AssetError).
    [[nodiscard]] std::unique_ptr<VideoDecoder> take() { return decoder_.get(); }

  private:
    std::future<std::unique_ptr<VideoDecoder>> decoder_;
};

// Waits until every clip being opened is open (or has failed).
void settle_clip_openings();

}  // namespace engine::detail
