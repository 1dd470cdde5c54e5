// A clip being opened on a thread of its own, for the video player: opening reads the file (its
// headers and first packet, from a disk that may be slow) and starts libvpx's decoder, which the
// frames go on without. The thread starts at the first look after the frame that asked for the clip,
// so that this frame (often its scene's first) is drawn without the opening beside it. Runs in
// simulated time wait for every opening before a frame begins (settle_clip_openings), so that a clip
// starts in the same frame on every machine.
#pragma once

#include <filesystem>
#include <future>
#include <memory>

#include "engine/video/video_decoder.h"

namespace engine::detail {

class ClipOpening {
  public:
    explicit ClipOpening(std::filesystem::path file);  // nothing runs yet
    ~ClipOpening();                                    // waits for the opening thread, when it was started
    ClipOpening(const ClipOpening&) = delete;
    ClipOpening& operator=(const ClipOpening&) = delete;

    // Starts the opening thread at the first call; true once the opening has ended.
    [[nodiscard]] bool ended();
    // Starts the thread if need be and waits for the opening to end.
    void wait();
    // The open decoder, once ended. Throws what the opening threw (VideoError).
    [[nodiscard]] std::unique_ptr<VideoDecoder> take() { return decoder_.get(); }

  private:
    void launch();

    std::filesystem::path file_;
    std::future<std::unique_ptr<VideoDecoder>> decoder_;
};

// Waits until every clip being opened is open (or has failed).
void settle_clip_openings();

}  // namespace engine::detail
