// The browser's driver of a run (engine/host/drive.h). The page owns the loop: the run plays one
// frame per animation frame of the page (emscripten_set_main_loop_arg on requestAnimationFrame),
// and drive_run returns as soon as the run has started, leaving it to the page. The backend is SDL's
// on the page's canvas (Emscripten's video driver: the canvas follows the size the page's style
// gives it, at the device pixel ratio), OpenGL ES 3.0 on WebGL 2.
//
// A run with a script plays at 60 frames a second of simulated time, as the desktop's automation
// does, so that it repeats the desktop's run frame for frame; while a web request or a speech is in
// flight an animation frame passes without a frame of the run, as the desktop's automation waits
// for them. Without a script the frames follow the clock, as a window's do. When the run has ended
// the loop stops, the engine and the backend stop, and the page's console gets the line
// "tarot: the run ended with exit code N". After the first frame of the run has been shown, the log
// says when, in milliseconds from the start of the page's navigation.
//
// Libraries: Emscripten (emscripten_set_main_loop_arg, emscripten_request_animation_frame).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <iostream>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/host/drive.h"
#include "engine/host/run.h"
#include "platform/log.h"

namespace engine::detail {
namespace {

EM_BOOL log_first_frame_shown(double now_ms, void*) {
    char text[64];
    std::snprintf(text, sizeof text, "first frame shown at %.1f ms", now_ms);
    log_engine(text);
    return EM_FALSE;
}

void end(Run* run) {
    emscripten_cancel_main_loop();
    const int code = run->stop();
    delete run;
    std::cout << "tarot: the run ended with exit code " << code << std::endl;
}

void animation_frame(void* arg) {
    auto* run = static_cast<Run*>(arg);
    if (!run->frame_may_begin()) return;
    if (!run->step()) end(run);
}

}  // namespace

int drive_run(const App& app, const RunOptions& o, std::vector<ScriptLine> script) {
    const bool simulated = !o.script.empty();
    std::unique_ptr<Backend> backend = make_sdl_backend(GlPreference::gles_only);
    std::string error;
    if (!backend->init({.title = app.name,
                        .width = o.width,
                        .height = o.height,
                        .simulated_time = simulated,
                        .in_page = true},
                       error)) {
        std::cerr << app.name << ": " << error << '\n';
        set_log_sink(nullptr);
        return 1;
    }
    auto* run = new Run(app, o, std::move(script), std::move(backend), !simulated);
    if (!run->start()) {
        end(run);
        return 0;
    }
    emscripten_request_animation_frame(log_first_frame_shown, nullptr);
    emscripten_set_main_loop_arg(animation_frame, run, 0, false);
    return 0;
}

}  // namespace engine::detail
