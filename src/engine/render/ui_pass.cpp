// The UI pass (engine/render/ui_pass.h).
//
// [SECTION] shaders
// [SECTION] quads
// [SECTION] labels
// [SECTION] drawing
#include "engine/render/ui_pass.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/vertex_buffer.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine::detail {

// [SECTION] shaders
namespace {

// Turns UI draw items into textured quads and draws them in list order, later ones over earlier
// ones. quad_for() and label_quad() fill one Quad for an item or return false to leave it out;
// submit() then puts the quads into one vertex buffer and draws them one by one, since scissor,
// blending, colour and texture change between them. labels_ keeps rasterised label images, marked
// with frame_ when they are used. draw() and draw_items() raise frame_ before they build quads,
// and submit() drops the images without the current mark. init() must succeed before anything is
// drawn.
constexpr std::string_view vertex_shader = R"(
in vec2 a_position;
in vec2 a_uv;
uniform vec2 u_scale;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position * u_scale, 0.0, 1.0);
}
)";

constexpr std::string_view fragment_shader = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * u_color;
}
)";

// init() uses these both for the program and for the vertex array, which must agree.
constexpr GLuint attribute_ui_position = 0, attribute_ui_uv = 1;

struct Scissor {
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
};

// A clip rectangle in UI units as pixels from the bottom left, the pixels whose centres lie inside.
Scissor scissor_of(const UIRect& clip, int width, int height, float s) {
    // UI coordinates have their origin at the middle of the frame. Rounding an edge picks the
    // first pixel whose centre is past it: at width 720 and s = 1, -359.6 gives 0.4 and pixel 0
    // (centre 0.5) stays in, while -359.4 gives 0.6 and it drops out.
    const auto px = [&](float ui_x) {
        return static_cast<GLint>(std::lround(static_cast<float>(width) / 2 + ui_x * s));
    };
    const auto py = [&](float ui_y) {
        return static_cast<GLint>(std::lround(static_cast<float>(height) / 2 + ui_y * s));
    };
    const GLint x0 = px(clip.x_min), x1 = px(clip.x_max), y0 = py(clip.y_min), y1 = py(clip.y_max);
    // Both edges are rounded on their own and the size is their difference, so clips that share an
    // edge meet without gap or overlap. A reversed rectangle becomes empty, as glScissor refuses
    // negative sizes.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// [SECTION] quads

// One widget's rectangle in UI units with its texture coordinates (v = 0 is the image's top row).
struct UIPass::Quad {
    std::array<Vec2, 4> corners{};  // bottom left, bottom right, top right, top left
    GLuint texture = 0;
    Color color{};
    std::optional<Scissor> scissor;
    bool opaque = false;  // covers what lies under it: drawn without blending
};

namespace {

// Where the image of `w` x `h` pixels of the label `shown` lies, as corners in UI units: inside its
// rectangle at the top edge, placed across by its alignment, through the transform of `placed`.
std::array<Vec2, 4> label_corners(const UILabel& shown, const Object& placed, float w, float h, float s,
                                  int width, int height) {
    const UIRect r = shown.local_rect();
    const Mat4 m = ui_transform(placed);
    // The image's size in UI units: 300 pixels at s = 1.5 are 200 units.
    const float tw = w / s, th = h / s;
    float left = r.x_min;
    // An image wider than the rectangle sticks out equally on both sides when centred, and to the
    // left when aligned right.
    if (shown.alignment == TextAlign::center) left = (r.x_min + r.x_max - tw) / 2;
    if (shown.alignment == TextAlign::right) left = r.x_max - tw;
    const float top = r.y_max;
    const auto at = [&](float x, float y) {
        const Vec3 p = m.transform_point({x, y, 0});
        return Vec2{p.x, p.y};
    };
    // The transform is probed with the origin and the two unit points; subtracting the origin
    // removes the translation and leaves where the local axes go.
    const Vec2 o = at(0, 0), x1 = at(1, 0), y1 = at(0, 1);
    const Vec2 ex{x1.x - o.x, x1.y - o.y}, ey{y1.x - o.x, y1.y - o.y};
    const bool upright = std::abs(ex.x - 1) < 1e-4f && std::abs(ex.y) < 1e-4f && std::abs(ey.x) < 1e-4f &&
                         std::abs(ey.y - 1) < 1e-4f;
    if (!upright) return {at(left, top - th), at(left + tw, top - th), at(left + tw, top), at(left, top)};
    // Unturned and unscaled: on whole pixels.
    const Vec2 tl = at(left, top);
    // Rounds the top left corner to a whole pixel, counted from the frame's top left, and turns it
    // back into UI units. In a 720 x 1280 frame with s = 1, (10.3, 20.4) lies at pixel (370.3,
    // 619.6), goes to (370, 620) and comes back as (10, 20). The image is a whole number of pixels
    // wide and high, so the other corners follow.
    const float sx = std::round(static_cast<float>(width) / 2 + tl.x * s);
    const float sy = std::round(static_cast<float>(height) / 2 - tl.y * s);
    const Vec2 p{(sx - static_cast<float>(width) / 2) / s, (static_cast<float>(height) / 2 - sy) / s};
    return {Vec2{p.x, p.y - th}, Vec2{p.x + tw, p.y - th}, Vec2{p.x + tw, p.y}, p};
}

// Minified when the quad of `corners` (UI units, `s` pixels each) shows the texture at under half its
// size along a side: plain bilinear filtering would then skip texels.
TextureUse use_of(const Texture& texture, const std::array<Vec2, 4>& corners, float s) {
    // Measured along the quad's own sides, so turning a widget does not change the choice. A
    // texture 512 wide shown 200 pixels wide is minified (400 < 512); at 300 pixels it is plain.
    const auto pixels = [s](Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y) * s; };
    const bool minified = 2 * pixels(corners[0], corners[1]) < static_cast<float>(texture.width) ||
                          2 * pixels(corners[0], corners[3]) < static_cast<float>(texture.height);
    return minified ? TextureUse::minified : TextureUse::plain;
}

}  // namespace

bool UIPass::quad_for(const UIDrawItem& item, const FrameOverlay& overlay, float s, int width, int height,
                      const GpuContextRef& context, Quad& q) {
    q.color = item.color;
    if (item.clip) {
        q.scissor = scissor_of(*item.clip, width, height, s);
        // An item clipped to nothing stops here, before its label is looked up; that label's image
        // then misses this frame's mark and is dropped by submit().
        if (q.scissor->width == 0 || q.scissor->height == 0) return false;
    }
    // Labels take their own path and leave `opaque` false, so the glyphs are blended over what
    // lies below.
    if (item.label) return label_quad(*item.label, overlay, s, width, height, context, q);
    q.corners = item.corners;
    bool translucent = false;
    if (item.texture) {
        const GpuTexture t = gpu_texture(*item.texture, context, use_of(*item.texture, q.corners, s));
        q.texture = t.id;
        translucent = t.translucent;
    }
    // With white as the texture, the shader's product is the item's colour alone.
    if (!q.texture) q.texture = context->white_texture;
    q.opaque = !translucent && q.color.a >= 1;
    return true;
}

// [SECTION] labels

bool UIPass::label_quad(const UILabel& label, const FrameOverlay& overlay, float s, int width, int height,
                        const GpuContextRef& context, Quad& q) {
    const UIInput* input = focused_input();
    UILabel composed;  // the label as it shows with the composed text after its value
    if (input && input->label == &label && !overlay.composition.empty()) {
        composed.text = label.text + std::string(overlay.composition);
        composed.font = label.font;
        composed.font_size = label.font_size;
        composed.alignment = label.alignment;
        composed.max_width = label.max_width;
        composed.pivot = label.pivot;
    }
    // The composed text cannot be empty once it is set, so an empty one means that the label shows
    // as it is.
    const UILabel& shown = composed.text.empty() ? label : composed;
    // Cached under `label`, since `composed` is a local whose address means nothing in the next
    // frame.
    const TextureRef& image = label_texture(label, shown, s, *context);
    if (!image) return false;
    q.texture = gpu_texture(*image, context, TextureUse::plain).id;
    // The pass owns its label images and forgets them with its context: once on the GPU, their
    // pixels are not needed again.
    std::vector<std::uint8_t>().swap(image->rgba);
    // The rectangle and alignment come from what is shown, the transform from the real label's
    // object, as `composed` has only the fields copied above.
    q.corners = label_corners(shown, label.object(), static_cast<float>(image->width),
                              static_cast<float>(image->height), s, width, height);
    return q.texture != 0;
}

// The returned reference points into the map, where it stays valid until the entry is erased;
// submit() spares entries marked with the current frame.
const TextureRef& UIPass::label_texture(const UILabel& label, const UILabel& shown, float s,
                                        GpuContext& context) {
    static const TextureRef none;
    LabelImage& e = labels_[&label];
    // Marked before the comparison, so an image that is reused also survives submit().
    e.drawn_in = frame_;
    const std::string font = shown.font_path();
    const int alignment = static_cast<int>(shown.alignment);
    // Each input that shapes the image is compared, the scale among them, so a new frame height
    // renders the text again. An entry without a texture never matches and is tried again at the
    // next call.
    if (e.texture && e.text == shown.text && e.font == font && e.font_size == shown.font_size &&
        e.alignment == alignment && e.max_width == shown.max_width && e.pixels_per_unit == s)
        return e.texture;
    const TextureLoadTime timed(context);
    // Replaces the whole entry in member order, which lets go of the old image.
    e = {shown.text, font, shown.font_size, alignment, shown.max_width, s, ui_render_label(shown, s), frame_};
    return e.texture ? e.texture : none;
}

// [SECTION] drawing

bool UIPass::init(bool gles, std::string& error) {
    if (!program_.build("ui", vertex_shader, fragment_shader, gles,
                        {{attribute_ui_position, "a_position"}, {attribute_ui_uv, "a_uv"}}, error))
        return false;
    u_scale_ = program_.uniform("u_scale");
    u_color_ = program_.uniform("u_color");
    u_texture_ = program_.uniform("u_texture");
    // Two floats of position, then two of uv: the order in which submit() writes a vertex.
    create_vertex_buffer(vertex_array_, vertex_buffer_, {{attribute_ui_position, 2}, {attribute_ui_uv, 2}});
    return true;
}

void UIPass::release() {
    labels_.clear();
    program_.release();
    release_vertex_buffer(vertex_array_, vertex_buffer_);
}

// Picks the use from the same corners as quad_for(), so with the same scale the reading is started
// for the use that drawing will ask for.
void UIPass::start_reading_textures(float pixels_per_unit, const GpuContextRef& context) {
    for (const UIDrawItem& item : ui_draw_list())
        if (item.texture)
            start_reading_pixels(*item.texture, context,
                                 use_of(*item.texture, item.corners, pixels_per_unit));
}

void UIPass::draw(int width, int height, const FrameOverlay& overlay, const GpuContextRef& context) {
    ++frame_;
    // The scale follows the height alone: 1920 pixels over 1280 units give 1.5, and a width of
    // 1080 then shows 720 units.
    const float s = static_cast<float>(height) / UIRoot::virtual_height;
    std::vector<Quad> quads;
    bool input_label_drawn = false;
    const UIInput* input = focused_input();
    for (const UIDrawItem& item : ui_draw_list()) {
        Quad q;
        if (quad_for(item, overlay, s, width, height, context, q)) quads.push_back(q);
        // Set even when quad_for() left the item out, so an input label clipped away by its panel
        // does not come back on top below.
        input_label_drawn = input_label_drawn || (input && item.label == input->label);
    }
    // An empty input is not in the draw list; what is being composed into it still shows, on top.
    if (input && input->label && !input_label_drawn && !overlay.composition.empty() &&
        input->label->active_and_enabled()) {
        // This quad is made without a draw item, so it has no clip and is not cut to a panel.
        Quad q;
        q.color = input->label->final_color();
        if (label_quad(*input->label, overlay, s, width, height, context, q)) quads.push_back(q);
    }
    submit(quads, width, height, s);
}

void UIPass::draw_items(const std::vector<UIDrawItem>& items, int width, int height,
                        const GpuContextRef& context) {
    // Counts as a frame of its own: submit() drops the images of labels that are not in `items`.
    ++frame_;
    const float s = static_cast<float>(height) / UIRoot::virtual_height;
    std::vector<Quad> quads;
    for (const UIDrawItem& item : items) {
        Quad q;
        if (quad_for(item, {}, s, width, height, context, q)) quads.push_back(q);
    }
    submit(quads, width, height, s);
}

// Leaves frame_ as it is, so the label images of the last frame survive the submit() below.
void UIPass::warm_up(int width, int height) {
    const float s = static_cast<float>(height) / UIRoot::virtual_height;
    // The frame's edges in UI units: 1080 x 1920 at s = 1.5 gives left = -360 and bottom = -640.
    // The quads are 16 pixels wide and high.
    const float left = -static_cast<float>(width) / (2 * s), bottom = -static_cast<float>(height) / (2 * s);
    const float side = 16 / s;
    std::vector<Quad> quads;
    const std::vector<GLuint> textures = warm_up_textures();
    for (const bool opaque : {false, true})  // blended and not
        for (const GLuint texture : textures) {
            Quad& q = quads.emplace_back();
            q.corners = {Vec2{left, bottom}, Vec2{left + side, bottom}, Vec2{left + side, bottom + side},
                         Vec2{left, bottom + side}};
            q.texture = texture;
            q.color = {1, 1, 1, 1};
            q.opaque = opaque;
        }
    submit(quads, width, height, s);
    // Deleted after submit(), whose draw calls still need them.
    for (const GLuint texture : textures) gl::DeleteTextures(1, &texture);
}

void UIPass::submit(const std::vector<Quad>& quads, int width, int height, float s) {
    // Quads carry bare GL names, so the images they use must outlive this step; they do, being
    // marked with this frame.
    std::erase_if(labels_, [&](const auto& entry) { return entry.second.drawn_in != frame_; });

    std::vector<float> vertices;
    // Six vertices of four floats for each quad.
    vertices.reserve(quads.size() * 24);
    // In the order of the corners, bottom left first; v is 1 at the bottom because row 0 is the
    // image's top.
    static constexpr std::array<Vec2, 4> uvs{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
    for (const Quad& q : quads)
        for (const int i : {0, 1, 2, 0, 2, 3})
            vertices.insert(vertices.end(), {q.corners[i].x, q.corners[i].y, uvs[i].x, uvs[i].y});

    // The list's order decides what covers what, not depth.
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    // Alpha has factors of its own so that it adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would give 0.5.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    // From UI units to the -1 to 1 of clip space: at width 1080 and s = 1.5, x = 360 becomes 360 *
    // 3 / 1080 = 1, the right edge.
    gl::Uniform2f(u_scale_, 2 * s / static_cast<float>(width), 2 * s / static_cast<float>(height));
    gl::Uniform1i(u_texture_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vertex_array_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                   GL_STREAM_DRAW);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        // Scissor state carries over from quad to quad, so it is set or switched off for each.
        if (q.scissor) {
            gl::Enable(GL_SCISSOR_TEST);
            gl::Scissor(q.scissor->x, q.scissor->y, q.scissor->width, q.scissor->height);
        } else {
            gl::Disable(GL_SCISSOR_TEST);
        }
        // Blending costs a software GL a read of every pixel drawn: opaque quads go without.
        if (q.opaque)
            gl::Disable(GL_BLEND);
        else
            gl::Enable(GL_BLEND);
        gl::Uniform4f(u_color_, q.color.r, q.color.g, q.color.b, q.color.a);
        gl::BindTexture(GL_TEXTURE_2D, q.texture);
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), 6);
    }
    // A scissor left on would also cut later clears and framebuffer copies.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Enable(GL_BLEND);
    gl::BindVertexArray(0);
}

}  // namespace engine::detail
