// The desktop's driver of a run (engine/host/drive.h): the backend the options ask for (headless,
// or SDL with a window or offscreen), its frames in a loop until the run ends.
#include "engine/host/drive.h"

#include <iostream>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/host/run.h"
#include "platform/log.h"

namespace engine::detail {

int drive_run(const App& app, const RunOptions& o, std::vector<ScriptLine> script) {
    std::unique_ptr<Backend> backend = o.headless ? make_headless_backend() : make_sdl_backend();
    std::string error;
    if (!backend->init({app.name, o.width, o.height, o.offscreen}, error)) {
        std::cerr << app.name << ": " << error << '\n';
        set_log_sink(nullptr);
        return 1;
    }
    Run run(app, o, std::move(script), std::move(backend), !o.headless && !o.offscreen);
    if (run.start())
        while (run.step()) {
        }
    return run.stop();
}

}  // namespace engine::detail
