// A run once its command line is read: the engine started on a backend, the app's first scene, and
// the course of the run (engine/host/course.h: the main loop, or the script's steps) that a driver
// plays frame by frame. The driver is each platform's (engine/host/drive.h).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/host/course.h"
#include "engine/host/main_loop.h"
#include "engine/host/run_options.h"
#include "engine/host/script.h"
#include "platform/scene.h"

namespace engine::detail {

class Backend;

class Run {
  public:
    // `backend` is open; the run keeps it and sets it as the engine's. `real_time`: the frames follow
    // the clock (a window), else they are 60 a second of simulated time.
    Run(const App& app, RunOptions options, std::vector<ScriptLine> script, std::unique_ptr<Backend> backend,
        bool real_time);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Starts the engine, the app and its first scene, and runs the course up to its first frame.
    // False when the run has ended already (no such scene, an error).
    bool start();
    // Whether a frame may begin: in simulated time, not while a web request or a speech synthesis
    // is in flight (their time is no simulated time). Polls them.
    [[nodiscard]] bool frame_may_begin() const;
    // One frame, then the course up to its next frame. False once the run has ended.
    bool step();
    // Stops the engine and the backend; the exit code. Called once, after the run has ended.
    int stop();

  private:
    bool guarded(bool (Run::*part)());
    bool begin();
    bool advance();

    const App& app_;
    RunOptions options_;
    std::vector<ScriptLine> script_;
    std::unique_ptr<Backend> backend_;
    MainLoop loop_;
    bool real_time_;
    std::optional<CourseDriver> course_;
    bool goes_on_ = true;
    int code_ = 0;
};

}  // namespace engine::detail
