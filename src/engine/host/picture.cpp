// Pictures (platform/picture.h) on the desktop: drawn by the backend's renderer, else, in a run
// without a window, by an offscreen GL context of their own (engine/render/offscreen_gl.h), encoded
// as PNG and written as a new file (engine/system/new_file.h).
#include "platform/picture.h"

#include <optional>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/png.h"
#include "engine/host/engine.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/renderer.h"
#include "engine/system/new_file.h"
#include "platform/ui.h"

namespace engine {
namespace {

// The picture's pixels, drawn by the backend's renderer or, without one, in the offscreen context.
std::optional<Texture> draw_picture(const Object& root, int width, int height, std::string& error) {
    detail::Renderer* renderer =
        detail::current_backend() ? detail::sdl_renderer(*detail::current_backend()) : nullptr;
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

}  // namespace engine
