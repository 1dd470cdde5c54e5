// The steps of an automation script, played on a run's main loop (docs/automation.md).
#pragma once

#include <filesystem>
#include <vector>

#include "engine/host/course.h"
#include "engine/host/main_loop.h"
#include "engine/host/script.h"
#include "platform/scene.h"

namespace engine::detail {

// The course of a run that plays the script's steps in order, each printed before it runs, until
// the last, `quit` or the end of the run. A failed step is printed as "FAILED at FILE:LINE `STEP`:
// what was found" and ends the script: exit code 1; else 0. File names in the steps are relative to
// the script's folder.
[[nodiscard]] Course<int> play_script(const App& app, const MainLoop& loop,
                                      const std::vector<ScriptLine>& script, std::filesystem::path file);

}  // namespace engine::detail
