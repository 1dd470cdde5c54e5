// The frame loop of a run. Headless runs (and --offscreen ones, which also render) go at a fixed 60
// frames per second of simulated time, as fast as the machine allows. A frame does not begin while
// a web request or a speech synthesis is in flight or a video clip is being opened, so network,
// synthesis and loading time is no simulated time and runs are reproducible. A run in a window
// (backend/sdl) goes in real time.
#pragma once

#include <optional>

namespace engine::detail {

class Backend;

class MainLoop {
  public:
    // `frame_limit`: --frames, the frame count at which the run ends.
    MainLoop(Backend& backend, bool real_time, std::optional<long long> frame_limit)
        : backend_(backend), real_time_(real_time), frame_limit_(frame_limit) {}

    // One frame; false when the run is over (quit(), the window closed, the frame limit).
    bool frame();
    [[nodiscard]] bool over() const;
    // The whole number of frames that covers `seconds` of unscaled time.
    [[nodiscard]] static long long frames_for(double seconds);

  private:
    Backend& backend_;
    bool real_time_;
    std::optional<long long> frame_limit_;
};

}  // namespace engine::detail
