// The UI pass of the renderer: the UI toolkit's draw list (ui_draw_list) over the 3D world, in the
// virtual 720 x 1280 space scaled by height, back to front, each widget tinted by its final colour
// and cut to its panels' clip rectangle (a scissor rectangle in pixels).
//
// Labels are rasterised by the toolkit (ui_render_label) at the screen's pixels per UI unit and
// kept as textures (on the GPU only, once uploaded) while their text, font, size, wrapping,
// alignment and the screen height stay the same; a label that is not drawn in a frame lets its
// texture go. A label's image is laid at its natural pixel size inside the label's rectangle (top
// edge; left, centre or right by its alignment) and, when the label is neither turned nor scaled,
// on whole pixels, so that text stays sharp. The text an input method is composing shows after the
// focused text input's value, even while it is empty.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gpu_assets.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {
class UILabel;
struct UIDrawItem;
}  // namespace engine

namespace engine::detail {

class UIPass {
  public:
    UIPass() = default;
    ~UIPass() { release(); }
    UIPass(const UIPass&) = delete;
    UIPass& operator=(const UIPass&) = delete;

    [[nodiscard]] bool init(bool gles, std::string& error);
    // Starts reading the pixels of the textures this frame shows for the first time, side by side
    // (start_reading_pixels), while the frame's other work goes on; `pixels_per_unit` of the screen.
    void start_reading_textures(float pixels_per_unit, const GpuContextRef& context);
    // Draws the UI of the scene over the bound framebuffer of width x height pixels.
    void draw(int width, int height, const FrameOverlay& overlay, const GpuContextRef& context);
    // Draws `items` (a ui_draw_list) the same way.
    void draw_items(const std::vector<UIDrawItem>& items, int width, int height,
                    const GpuContextRef& context);
    // Draws small quads in the frame's bottom left corner as widgets are drawn, one with each of
    // warm_up_textures(), so that a software GL makes its shader variants for them.
    void warm_up(int width, int height);
    void release();

  private:
    struct LabelImage {
        std::string text, font;
        int font_size = 0, alignment = 0;
        float max_width = 0, pixels_per_unit = 0;
        TextureRef texture;
        std::int64_t drawn_in = 0;
    };
    struct Quad;
    // The texture of `label` for this frame, showing `shown` (itself, or itself with composed text);
    // nullptr when it shows nothing.
    const TextureRef& label_texture(const UILabel& label, const UILabel& shown, float pixels_per_unit,
                                    GpuContext& context);
    [[nodiscard]] bool label_quad(const UILabel& label, const FrameOverlay& overlay, float pixels_per_unit,
                                  int width, int height, const GpuContextRef& context, Quad& out);
    void submit(const std::vector<Quad>& quads, int width, int height, float pixels_per_unit);
    [[nodiscard]] bool quad_for(const UIDrawItem& item, const FrameOverlay& overlay, float pixels_per_unit,
                                int width, int height, const GpuContextRef& context, Quad& out);

    ShaderProgram program_;
    GLint u_scale_ = -1, u_color_ = -1, u_texture_ = -1;
    GLuint vertex_array_ = 0, vertex_buffer_ = 0;
    std::unordered_map<const UILabel*, LabelImage> labels_;
    std::int64_t frame_ = 0;
};

}  // namespace engine::detail
