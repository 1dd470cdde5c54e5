// Engine start and stop (engine/host/engine.h): the core's reset, the built-in components and frame
// hooks, and the backend that draws and takes screenshots.
//
// The built-ins are registered once per process, at the first start: the world's components come
// from the core's registry; the host adds the video player, the UI toolkit, the tween libraries, the
// advertising SDK (its event delivery in the input phase, after the UI's taps),
// and the render-phase hook that has the current backend draw the frame (after every other render
// hook, since it is added last).
#include <optional>

#include "engine/ads/install.h"
#include "engine/backend/backend.h"
#include "engine/core/frame.h"
#include "engine/core/frame_loop.h"
#include "engine/host/engine.h"
#include "engine/ui/install.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/video.h"

namespace engine {
namespace {

struct Host {
    detail::Backend* backend = nullptr;
    bool started = false;
};

Host& host() {
    static Host h;
    return h;
}

void register_builtins() {
    static bool done = false;  // the registry and the frame hooks outlive engine restarts
    if (done) return;
    done = true;
    register_component<VideoPlayer>("VideoPlayer");
    detail::install_ui_and_tweens();
    detail::install_ads();
    add_frame_hook(FramePhase::render, [] {
        if (host().backend) host().backend->present();
    });
}

}  // namespace

bool capture_screenshot(const std::filesystem::path& file) {
    std::filesystem::path target = file;
    std::string error = "cannot capture " + file.string() + ": the engine has no backend";
    try {
        if (target.is_relative()) target = data_dir() / target;
        if (host().backend && host().backend->capture(target, error)) return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    log_engine(error);
    return false;
}

namespace detail {

void start_engine(int width, int height) {
    if (host().started) stop_engine();
    reset_core(width, height);
    register_builtins();
    host().started = true;
}

void stop_engine() {
    clear_core();
    host().started = false;
}

void set_backend(Backend* backend) { host().backend = backend; }
Backend* current_backend() { return host().backend; }

}  // namespace detail
}  // namespace engine
