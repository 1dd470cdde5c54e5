// The SDL backend: a window (or SDL's offscreen video driver) with an OpenGL context, the renderer,
// device input and frame pacing.
#pragma once

#include <memory>

#include "engine/backend/backend.h"

namespace engine::detail {

class Renderer;

// Which OpenGL the backend asks for: OpenGL 3.3 core, else OpenGL ES 3.0; or only OpenGL ES 3.0.
enum class GlPreference { desktop_first, gles_only };

// A window: portrait, resizable, high-DPI aware, paced to the target frame rate (60 by default) with
// vsync where the display offers it; each frame's step is the time it really took. With
// config.offscreen: SDL's offscreen driver (no display needed), a fixed 1/60 s step as fast as the
// machine goes, each frame finished before the next. Both play sound on SDL's audio device (without
// one, plays are only recorded).
[[nodiscard]] std::unique_ptr<Backend> make_sdl_backend(GlPreference gl = GlPreference::desktop_first);

// The renderer of a backend made by make_sdl_backend (after a successful init), else nullptr.
[[nodiscard]] Renderer* sdl_renderer(Backend& backend);

}  // namespace engine::detail
