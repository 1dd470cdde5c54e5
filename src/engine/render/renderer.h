// The OpenGL renderer: draws the active scene and the persistent objects as the engine model
// describes them, into a frame of its own that the window shows and screenshots read.
//
// A frame: the main camera's background; the 3D world seen by the main camera (perspective or
// orthographic, with depth) with one directional light and its ambient term, multisampled; then the
// UI pass over it in the 720 x 1280 virtual space, in the UI toolkit's draw order, with panel
// clipping as scissor rectangles. Objects under a UIRoot belong to the UI pass only.
//
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context for its whole life.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl.h"
#include "platform/assets.h"

namespace engine {
struct UIDrawItem;
}

namespace engine::detail {

struct RendererOptions {
    bool gles = false;  // the context is OpenGL ES 3.0 (else OpenGL 3.3 core)
    int samples = 4;    // multisampling of the 3D world; 1 for none; clamped to what the context offers
};

// What the device adds to a frame beyond the scene: the text being composed with an input method,
// shown after the focused text input's value.
struct FrameOverlay {
    std::string_view composition;
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads the GL functions and builds the UI's shaders (the world's are built when a world is
    // first drawn). False, with `error`, when the context cannot.
    [[nodiscard]] bool init(gl::ProcLoader loader, const RendererOptions& options, std::string& error);
    // Starts reading the files of the textures on show (UI and 3D world) that are not uploaded yet,
    // on threads of their own (before a frame, so that they load while it runs; draw() does it again
    // for what the frame brought).
    void prepare();
    // Draws the frame at `width` x `height` pixels into the renderer's frame.
    void draw(int width, int height, const FrameOverlay& overlay = {});
    // Copies the last frame to the draw framebuffer `target` (0: the window), same size.
    void show(GLuint target = 0) const;
    // Waits until the GL has drawn everything asked of it so far.
    void finish() const;
    // The last frame's pixels, top row first.
    [[nodiscard]] Texture read_pixels() const;
    // Draws `items` (a ui_draw_list) over black into a frame of `width` x `height` pixels of its own,
    // apart from the screen's, and returns its pixels, top row first; no pixels when it cannot.
    [[nodiscard]] Texture draw_picture(const std::vector<UIDrawItem>& items, int width, int height);
    // Frees every GL object; the context may go after this.
    void shutdown();

    // The GL objects of assets now alive in this renderer's context.
    [[nodiscard]] std::size_t live_textures() const;
    [[nodiscard]] std::size_t live_meshes() const;
    // Milliseconds spent so far getting textures' pixels (from files, labels from their texts) and
    // uploading them (for benchmarks).
    [[nodiscard]] double texture_load_ms() const;
    [[nodiscard]] int samples() const;

  private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine::detail
