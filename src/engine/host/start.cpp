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
#include "engine/system/new_file.h"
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

PictureFault picture_fault(detail::WriteFault fault) {
    switch (fault) {
        case detail::WriteFault::no_space:
            return PictureFault::no_space;
        case detail::WriteFault::not_writable:
            return PictureFault::not_writable;
        case detail::WriteFault::other:
            break;
    }
    return PictureFault::other;
}

}  // namespace

SavedPicture render_picture(const Object& root, int width, int height, const std::filesystem::path& file) {
    const std::string cannot = "cannot save the picture " + file.string() + ": ";
    std::string error;
    const std::optional<Texture> image = draw_picture(root, width, height, error);
    const std::optional<std::string> bytes = image ? detail::encode_png(*image, error) : std::nullopt;
    if (!bytes) return {{}, PictureFault::no_drawing, cannot + error};
    detail::WriteFailure failure;
    if (std::optional<std::filesystem::path> saved = detail::write_new_file(file, *bytes, failure))
        return {std::move(*saved), PictureFault::none, {}};
    return {{}, picture_fault(failure.fault), cannot + failure.text};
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
