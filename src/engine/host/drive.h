// The driver of a run, each platform's: it opens the backend the options ask for, makes the Run
// (engine/host/run.h) and plays it. On the desktop (drive.cpp) it runs the frames in a loop and
// returns the run's exit code when the run has ended. In a browser (drive_browser.cpp) the page owns
// the loop: it runs one frame per animation frame and returns at once, 0 when the run has started.
#pragma once

#include <vector>

#include "engine/host/run_options.h"
#include "engine/host/script.h"
#include "platform/scene.h"

namespace engine::detail {

[[nodiscard]] int drive_run(const App& app, const RunOptions& options, std::vector<ScriptLine> script);

}  // namespace engine::detail
