// The OpenGL renderer: draws the active scene and the persistent objects as the engine model
// describes them, into a frame of its own that the window shows and screenshots read.
//
// A frame: the main camera's background; the 3D world seen by the main camera (perspective or
// orthographic, with depth) with one directional light and its ambient term, its edges smoothed; then
// the UI pass over it in the 720 x 1280 virtual space, in the UI toolkit's draw order, with panel
// clipping as scissor rectangles. Objects under a UIRoot belong to the UI pass only.
//
// Edge smoothing: a GPU multisamples the world (4 samples). A software rasteriser (Mesa's llvmpipe,
// SwiftShader: the GL_RENDERER string says which) pays for each sample as for a pixel, so there the
// world is drawn with one sample and each part of a mesh gets a one-pixel outline that fades out
// (world_pass.h). The setting edge_smoothing forces either.
//
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context for its whole life.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl.h"
#include "platform/assets.h"
#include "platform/settings.h"

namespace engine {
struct UIDrawItem;
}

namespace engine::detail {

// How the 3D world's edges are smoothed: chosen from the GL (`automatic`), or forced.
enum class EdgeSmoothing { automatic, multisample, outline };

// The choice the settings name: edge_smoothing "auto", "multisample" or "outline". Throws
// SettingsError naming the key for another value.
[[nodiscard]] EdgeSmoothing edge_smoothing_from(const Settings& settings);
// The choice for renderers made from now on (the engine sets it from its settings at start).
void set_edge_smoothing(EdgeSmoothing smoothing);
[[nodiscard]] EdgeSmoothing edge_smoothing();

// True when the GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, SwiftShader,
// and the like), which gets outlines rather than multisampling under EdgeSmoothing::automatic.
[[nodiscard]] bool is_software_rasteriser(std::string_view gl_renderer);

struct RendererOptions {
    bool gles = false;  // the context is OpenGL ES 3.0 (else OpenGL 3.3 core)
    int samples = 4;    // the world's samples when it is multisampled; clamped to what the GL offers
    EdgeSmoothing edges = EdgeSmoothing::automatic;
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
    // Samples per pixel of the 3D world: 1 when it is outlined instead.
    [[nodiscard]] int samples() const;
    // The GL's name for itself (GL_RENDERER; in a browser, the unmasked one where it tells it).
    [[nodiscard]] const std::string& gl_renderer() const;

  private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine::detail
