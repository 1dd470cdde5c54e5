// Pictures (platform/picture.h) on the desktop: drawn by the backend's renderer, else, in a run
// without a window, by an offscreen GL context of their own (engine/render/offscreen_gl.h).
#include "platform/picture.h"

#include <optional>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/png.h"
#include "engine/host/engine.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/renderer.h"
#include "platform/ui.h"

namespace engine {
namespace {

// The picture's pixels, drawn by the backend's renderer or, without one, in the offscreen context.
std::optional<Texture> draw_picture(const Object& root, int width, int height, std::string& error) {
    detail::Renderer* renderer = detail::current_backend() ? detail::sdl_renderer(*detail::current_backend()) : nullptr;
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

}  // namespace engine
