// Engine start and stop (engine/host/engine.h): the core's reset, the built-in components and frame
// hooks, and the backend that draws and takes screenshots; pictures (platform/picture.h) are drawn
// by the backend's renderer, else by the offscreen GL context.
//
// The built-ins are registered once per process, at the first start: the world's components come
// from the core's registry; the host adds the video player, the UI toolkit, the tween libraries, the
// advertising SDK (its event delivery in the input phase, after the UI's taps),
// and the render-phase hook that has the current backend draw the frame (after every other render
// hook, since it is added last).
#include "engine/host/engine.h"

#include <optional>

#include "engine/ads/install.h"
#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/frame.h"
#include "engine/core/frame_loop.h"
#include "engine/render/offscreen_gl.h"
#include "engine/core/png.h"
#include "engine/render/renderer.h"
#include "engine/ui/install.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/picture.h"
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

namespace {

// The picture's pixels, drawn by the backend's renderer or, without one, in the offscreen context.
std::optional<Texture> draw_picture(const Object& root, int width, int height, std::string& error) {
    detail::Renderer* renderer = host().backend ? detail::sdl_renderer(*host().backend) : nullptr;
    // Opened at the first picture of a run without a window and kept to the end of the process (GL
    // drivers do not unload cleanly at exit).
    static detail::OffscreenGl& offscreen = *new detail::OffscreenGl;
    const bool own_context = !renderer;
    if (own_context && !(renderer = offscreen.begin(error))) return std::nullopt;
    Texture image = renderer->draw_picture(ui_draw_list(root), width, height);
    if (own_context) offscreen.end();
    if (image.rgba.empty()) {
        error = "the renderer drew no picture (see the log)";
        return std::nullopt;
    }
    return image;
}

}  // namespace

bool render_picture(const Object& root, int width, int height, const std::filesystem::path& file,
                    std::string& error) {
    const std::string cannot = "cannot make the picture " + file.string() + ": ";
    if (std::filesystem::exists(file)) {
        error = cannot + "a file of that name is there already";
        return false;
    }
    const std::optional<Texture> image = draw_picture(root, width, height, error);
    if (!image) {
        error = cannot + error;
        return false;
    }
    std::filesystem::path part = file;
    part += ".part";
    if (!detail::write_png(*image, part, error)) return false;
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        error = cannot + "cannot rename " + part.string() + ": " + ec.message();
        return false;
    }
    return true;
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
