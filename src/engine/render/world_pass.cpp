// The 3D pass (engine/render/world_pass.h).
//
// [SECTION] shaders
// [SECTION] collecting what to draw
// [SECTION] drawing
#include "engine/render/world_pass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/vertex_buffer.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace engine::detail {
namespace {

// [SECTION] shaders

constexpr std::string_view vertex_shader = R"(
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_edge;
in vec4 a_side;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform int u_outline;
uniform vec2 u_half_pixels;
out vec3 v_normal;
out vec2 v_uv;
out float v_cover;
void main() {
    v_normal = u_normal_matrix * a_normal;
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);  // uv (0, 0) is the image's bottom left; its rows go top first
    mat4 m = u_view_projection * u_model;
    vec4 p = m * vec4(a_position, 1.0);
    v_cover = 1.0;
    if (u_outline != 0) {
        // An outline vertex: on the part's edge, or a pixel out from it across the edge on the
        // screen, fading to nothing there; none for a part seen from behind.
        vec4 other = m * vec4(a_edge.xyz, 1.0);
        vec4 outwards = m * vec4(a_position + a_side.xyz, 1.0);
        vec2 at = p.xy / p.w * u_half_pixels;
        vec2 along = other.xy / other.w * u_half_pixels - at;
        vec2 across = vec2(-along.y, along.x);
        float turn = dot(across, outwards.xy / outwards.w * u_half_pixels - at);
        if (p.w <= 0.0 || other.w <= 0.0 || outwards.w <= 0.0 || turn * a_side.w <= 0.0 || dot(along, along) < 1e-8) {
            gl_Position = vec4(0.0, 0.0, 2.0, 1.0);  // beyond the far plane: the strip is left out
            return;
        }
        p.xy += normalize(across) * sign(turn) * a_edge.w / u_half_pixels * p.w;
        v_cover = 1.0 - a_edge.w;
    }
    gl_Position = p;
}
)";

// Coverage scales alpha alone, which fades an outline without darkening it. Fragments under 0.004,
// just above one step of an 8-bit alpha (1 / 255 = 0.0039), are discarded, so clear texels write
// no depth and do not hide what is drawn behind them later. The normal is normalised here because
// interpolation and the normal matrix change its length; u_to_light must come in with length 1.
constexpr std::string_view fragment_shader = R"(
in vec3 v_normal;
in vec2 v_uv;
in float v_cover;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_lit;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    vec4 base = texture(u_texture, v_uv) * u_color;
    base.a *= v_cover;
    if (base.a < 0.004) discard;
    vec3 light = vec3(1.0);
    if (u_lit != 0) {
        float diffuse = max(dot(normalize(v_normal), u_to_light), 0.0);
        light = u_ambient + u_light_color * diffuse;
    }
    o_color = vec4(base.rgb * light, base.a);
}
)";

// [SECTION] collecting what to draw

// Visits the active objects outside the UI: the active scene's, then the persistent ones.
template <class Visit>
void for_each_world_object(Visit&& visit) {
    // The lambda gets itself as `self`, as it cannot name itself in its own body.
    const auto walk = [&](const auto& self, Object& o) -> void {
        // Returning here leaves out the object's whole subtree, not just the object.
        if (!o.active_self() || o.get_component("UIRoot")) return;
        visit(o);
        for (std::size_t i = 0; i < o.child_count(); ++i) self(self, *o.child(i));
    };
    // The order matters to look(), which keeps the first light it meets: one in the active scene
    // goes before a persistent one.
    for (Object* root : scene_roots()) walk(walk, *root);
    for (Object* root : persistent_roots()) walk(walk, *root);
}

// Parts beyond the list share the last material: with two materials, part 2 gets material 1. The
// result is null for an empty list or an empty entry, and the renderer keeps ownership.
const Material* material_of(const MeshRenderer& r, std::size_t part) {
    if (r.materials.empty()) return nullptr;
    return r.materials[std::min(part, r.materials.size() - 1)].get();
}

// The rectangle in normalised device coordinates that world points reach; the whole screen once a
// point lies at or behind the camera's plane.
class ScreenBounds {
  public:
    explicit ScreenBounds(const Mat4& view_projection) : vp_(view_projection) {}
    void add(Vec3 p) {
        const auto& m = vp_.m;
        // The matrix is indexed column first, so m[3] holds the translation and the second index
        // picks the row; this is the clip-space w.
        const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
        // Dividing by a w near zero or below would throw the point far off or mirror it. One such
        // point settles the result for good, whatever is added after it.
        if (w <= 1e-4f) {
            whole_ = true;
            return;
        }
        const float x = (m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0]) / w;
        const float y = (m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1]) / w;
        lo_ = {std::min(lo_.x, x), std::min(lo_.y, y)};
        hi_ = {std::max(hi_.x, x), std::max(hi_.y, y)};
    }
    // Its pixels, one more on each side for the multisampled edge, clamped to the screen.
    [[nodiscard]] PixelRect pixels(int width, int height) const {
        if (whole_) return {0, 0, width, height};
        // The limits are still inverted, so no point was added.
        if (lo_.x > hi_.x) return {};
        // Maps -1 to 1 onto 0 to `size`. With a width of 100, x from 0.25 to 0.5 is 62.5 to 75;
        // rounded outwards and widened by one pixel it runs from 61 to 76, a width of 15.
        const auto px = [](float ndc, int size) { return (ndc + 1) / 2 * static_cast<float>(size); };
        const int x0 = std::max(0, static_cast<int>(std::floor(px(lo_.x, width))) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(px(lo_.y, height))) - 1);
        const int x1 = std::min(width, static_cast<int>(std::ceil(px(hi_.x, width))) + 1);
        const int y1 = std::min(height, static_cast<int>(std::ceil(px(hi_.y, height))) + 1);
        // Bounds wholly off the screen cross over when clamped and give an empty rectangle.
        return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
    }

  private:
    Mat4 vp_;
    // Inverted at first, so the first point sets both limits.
    Vec2 lo_{1e30f, 1e30f}, hi_{-1e30f, -1e30f};
    bool whole_ = false;
};

// The corners of the mesh's bounding box, through the object's transform, into `bounds`.
void add_box(const Mesh& mesh, const Mat4& model, ScreenBounds& bounds) {
    // Needs at least one position; the callers pass meshes whose index list is not empty.
    Vec3 lo = mesh.positions.front(), hi = lo;
    for (const Vec3& p : mesh.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The bits of i choose low or high for x, y and z: i = 5 is high x, low y, high z. All eight
    // corners are needed, since after a turn any of them can be the outermost.
    for (int i = 0; i < 8; ++i)
        bounds.add(model.transform_point({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
}

// How the mesh shows a texture of `texture_size`: minified when its screen rectangle is under half
// that size on both sides (a card dealt small), else plain (a backdrop at about its size, a card
// held up, turning), which needs no mipmaps.
TextureUse use_in_world(const Mesh& mesh, const Mat4& model, const Mat4& view_projection, int width,
                        int height, Vec2 texture_size) {
    // Both sides must be small: a 512 x 1024 texture shown at 200 x 600 pixels stays plain,
    // because 1200 is not under 1024. A card seen nearly edge-on thus keeps its use while its
    // height stays large enough.
    ScreenBounds bounds(view_projection);
    add_box(mesh, model, bounds);
    const PixelRect r = bounds.pixels(width, height);
    return 2 * static_cast<float>(r.width) < texture_size.x &&
                   2 * static_cast<float>(r.height) < texture_size.y
               ? TextureUse::minified
               : TextureUse::plain;
}

Vec2 size_of(const Texture& t) { return {static_cast<float>(t.width), static_cast<float>(t.height)}; }

void add_parts(const MeshRenderer& r, const Mat4& view, int width, int height, const GpuContextRef& context,
               WorldView& out) {
    Mesh& mesh = *r.mesh;
    const GpuMesh gpu = gpu_mesh(mesh, context);
    const Mat4 model = r.object().local_to_world();
    // The eye is taken into the mesh's own space, where its bounding box is aligned with the axes
    // and six comparisons tell whether the eye is outside.
    const Vec3 eye = model.inverse().transform_point(out.eye);
    const bool outside = eye.x < gpu.low.x || eye.y < gpu.low.y || eye.z < gpu.low.z || eye.x > gpu.high.x ||
                         eye.y > gpu.high.y || eye.z > gpu.high.z;
    // A mesh without parts is drawn as one part over its whole index list. `ranges` may refer to
    // this local, so it has to live as long as the loop.
    const std::vector<Mesh::Part> whole{{0, static_cast<std::uint32_t>(mesh.indices.size())}};
    const std::vector<Mesh::Part>& ranges = mesh.parts.empty() ? whole : mesh.parts;
    // Taken at the object's position, so the parts of one object share a depth and the stable sort
    // in look() keeps their order.
    const float depth = view.transform_point(r.object().position()).z;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Material* m = material_of(r, i);
        // A part with zero alpha is left out altogether, so it writes no depth either.
        if (m && m->color.a <= 0) continue;
        bool translucent = m && m->color.a < 1;
        TextureUse use = TextureUse::plain;
        if (m && m->texture) {
            // Judged by the whole mesh's rectangle, not by the part's own.
            use = use_in_world(mesh, model, out.view_projection, width, height, size_of(*m->texture));
            // Translucent pixels in the texture count as much as a translucent colour. When the
            // colour has settled it, the texture is not asked for here; draw_part() gets it.
            translucent = translucent || gpu_texture(*m->texture, context, use).translucent;
        }
        // A mesh without an outline for this part gets an empty range, which draw_part() skips.
        const Mesh::Part outline =
            gpu.outlines && i < gpu.outlines->size() ? (*gpu.outlines)[i] : Mesh::Part{};
        // Back faces are culled just when the mesh is closed and the eye is outside its box, where
        // front faces hide them. From inside, or through an open mesh, the back faces can be what
        // is seen.
        out.parts.push_back(
            {&r.object(), gpu, ranges[i], outline, m, depth, translucent, use, gpu.closed && outside});
    }
}

// [SECTION] drawing

// The inverse transpose of the model matrix's upper 3 x 3, column-major, for normals.
std::array<float, 9> normal_matrix(const Mat4& model) {
    // Swapping the indices below transposes the inverse. It keeps normals upright on a surface
    // under uneven scale: stretching x by 2 halves a normal's x. Lengths are not kept; the
    // fragment shader normalises.
    const Mat4 inv = model.inverse();
    std::array<float, 9> n{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[static_cast<std::size_t>(c * 3 + r)] = inv.m[r][c];
    return n;
}

// Quads of `width` facing the camera along each segment of the line.
std::vector<float> line_vertices(const LineRenderer& line, Vec3 eye) {
    std::vector<float> v;
    // Eight floats, as the line buffer is laid out: the position, then a normal and uv of zero,
    // which do not matter for an unlit line with a white texture.
    const auto push = [&](Vec3 p) { v.insert(v.end(), {p.x, p.y, p.z, 0, 0, 0, 0, 0}); };
    // Written as i + 1 < size because size - 1 would wrap around for an empty line.
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const Vec3 a = line.points[i], b = line.points[i + 1];
        // At right angles both to the segment and to the sight line to its middle, half the width
        // long, so the quad turns its broad side to the eye.
        const Vec3 side = normalized(cross(b - a, (a + b) * 0.5f - eye)) * (line.width / 2);
        // Two triangles that share the diagonal from a - side to b + side. Segments are separate
        // quads; nothing fills the corner where they meet.
        for (const Vec3 p : {a - side, a + side, b + side, a - side, b + side, b - side}) push(p);
    }
    return v;
}

}  // namespace

bool WorldPass::init(bool gles, std::string& error) {
    if (!program_.build("world", vertex_shader, fragment_shader, gles,
                        {{attribute_position, "a_position"},
                         {attribute_normal, "a_normal"},
                         {attribute_uv, "a_uv"},
                         {attribute_edge, "a_edge"},
                         {attribute_side, "a_side"}},
                        error))
        return false;
    // Assigned by position, so this order must follow the order of the members.
    u_ = {program_.uniform("u_model"),         program_.uniform("u_view_projection"),
          program_.uniform("u_normal_matrix"), program_.uniform("u_color"),
          program_.uniform("u_texture"),       program_.uniform("u_lit"),
          program_.uniform("u_to_light"),      program_.uniform("u_light_color"),
          program_.uniform("u_ambient"),       program_.uniform("u_outline"),
          program_.uniform("u_half_pixels")};
    // Lines have no a_edge or a_side; the vertex shader uses those values just for outlines, and
    // lines are drawn with u_outline at 0.
    create_vertex_buffer(line_array_, line_buffer_,
                         {{attribute_position, 3}, {attribute_normal, 3}, {attribute_uv, 2}});
    return true;
}

void WorldPass::release() {
    program_.release();
    release_vertex_buffer(line_array_, line_buffer_);
}

void WorldPass::start_reading_textures(const Camera& camera, int width, int height,
                                       const GpuContextRef& context) const {
    // The height is kept at 1 or more so that the aspect ratio does not divide by zero.
    const Mat4 view_projection =
        camera.projection(static_cast<float>(width) / static_cast<float>(std::max(height, 1))) *
        camera.view();
    for_each_world_object([&](Object& o) {
        for (const auto& c : o.components()) {
            const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
            // The same conditions as for meshes in look(), so reading starts for what would be
            // drawn.
            if (!r || c->removed() || !c->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
            const std::size_t parts = std::max<std::size_t>(r->mesh->parts.size(), 1);
            // Material, alpha and use are judged as in add_parts(), so that the reading suits the
            // use the part is drawn with.
            for (std::size_t i = 0; i < parts; ++i)
                if (const Material* m = material_of(*r, i); m && m->color.a > 0 && m->texture)
                    start_reading_pixels(*m->texture, context,
                                         use_in_world(*r->mesh, o.local_to_world(), view_projection, width,
                                                      height, size_of(*m->texture)));
        }
    });
}

// One walk gathers the parts, lines, light and screen bounds that draw() works from. The view
// holds plain pointers to objects, materials, lines and the light, so the scene must not lose any
// of them between look() and draw().
WorldView WorldPass::look(const Camera& camera, int width, int height, const GpuContextRef& context) const {
    WorldView w;
    const Mat4 view = camera.view();
    w.view_projection = camera.projection(static_cast<float>(width) / static_cast<float>(height)) * view;
    w.eye = camera.object().position();
    // Lets the vertex shader measure in pixels, for outlines one pixel wide at any frame size.
    w.half_pixels = {static_cast<float>(width) / 2, static_cast<float>(height) / 2};
    ScreenBounds bounds(w.view_projection);
    for_each_world_object([&](Object& o) {
        for (const auto& c : o.components()) {
            if (c->removed() || !c->enabled()) continue;
            if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
                r && r->mesh && !r->mesh->indices.empty()) {
                add_parts(*r, view, width, height, context, w);
                // The whole mesh's box counts, even where add_parts() left out clear parts, so the
                // covered rectangle can be larger than what is drawn.
                add_box(*r->mesh, o.local_to_world(), bounds);
            } else if (const auto* l = dynamic_cast<const LineRenderer*>(c.get());
                       l && l->points.size() >= 2) {
                // A line needs two points to have a segment; shorter ones are left out.
                w.lines.push_back(l);
                for (const Vec3 p : l->points) bounds.add(p);
            } else if (const auto* light = dynamic_cast<const Light*>(c.get()); light && !w.light) {
                // Later lights are ignored: the shader has room for one.
                w.light = light;
            }
        }
    });
    // Opaque parts go first and stay in walk order; draw() depends on this split, as it takes the
    // first translucent part for the start of the rest.
    const auto first_translucent = std::stable_partition(w.parts.begin(), w.parts.end(),
                                                         [](const WorldPart& p) { return !p.translucent; });
    // Largest depth first, so that nearer translucent parts blend over those behind them. Equal
    // depths keep their walk order.
    std::stable_sort(first_translucent, w.parts.end(),
                     [](const WorldPart& a, const WorldPart& b) { return a.view_depth > b.view_depth; });
    w.covered = bounds.pixels(width, height);
    return w;
}

// Sets the state and uniforms shared by the whole pass; draw_part() and draw_outline() count on it
// and change just what differs between parts.
void WorldPass::use_state(const WorldView& w) {
    gl::Enable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces in the same plane the one drawn later shows, and an
    // outline can start on its part's own edge.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    // Turned left-handed through the projection, the built-in meshes' triangles run anticlockwise on
    // the screen seen from the side their normals face.
    gl::FrontFace(GL_CCW);
    gl::CullFace(GL_BACK);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    gl::UniformMatrix4fv(u_.view_projection, 1, GL_FALSE, &w.view_projection.m[0][0]);
    gl::Uniform2f(u_.half_pixels, w.half_pixels.x, w.half_pixels.y);
    // Uniform values stay with the program from frame to frame, so this one is set back here
    // before the first part.
    gl::Uniform1i(u_.outline, 0);
    gl::Uniform1i(u_.texture, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    // Without a light these uniforms keep their old values, which does no harm: draw_part() then
    // sends u_lit as 0.
    if (w.light) {
        // A light shines along its object's +z; the shader wants the direction towards the light,
        // hence the minus.
        const Vec3 to_light = -normalized(w.light->object().rotation().rotate({0, 0, 1}));
        const Color c = w.light->color, a = w.light->ambient;
        const float i = w.light->intensity;
        gl::Uniform3f(u_.to_light, to_light.x, to_light.y, to_light.z);
        // Intensity scales the directional colour, while the ambient term below is sent as it is.
        gl::Uniform3f(u_.light_color, c.r * i, c.g * i, c.b * i);
        gl::Uniform3f(u_.ambient, a.r, a.g, a.b);
    }
}

// Draws one part, or its outline strip when `outline` is set; both use the same matrices, colour,
// texture and lighting, so the strip continues the look of the edge. use_state() must have run
// before.
void WorldPass::draw_part(const WorldView& w, const WorldPart& p, const GpuContextRef& context,
                          bool outline) {
    if (outline && p.outline.count == 0) return;
    const Mat4 model = p.object->local_to_world();
    const std::array<float, 9> normals = normal_matrix(model);
    const Color color = p.material ? p.material->color : Color{};
    Texture* image = p.material ? p.material->texture.get() : nullptr;
    const GLuint texture = image ? gpu_texture(*image, context, p.use).id : 0;
    // A part is lit unless the view has no light or its material's shader name starts with
    // "Unlit"; a part without a material is lit too.
    const bool lit = w.light && !(p.material && p.material->shader.starts_with("Unlit"));
    // Blending costs a software GL a read of every pixel drawn: opaque parts go without.
    if (outline || p.translucent)
        gl::Enable(GL_BLEND);
    else
        gl::Disable(GL_BLEND);
    // Strips are not culled by their winding: the vertex shader itself drops those of a part seen
    // from behind.
    if (p.cull && !outline)
        gl::Enable(GL_CULL_FACE);
    else
        gl::Disable(GL_CULL_FACE);
    gl::UniformMatrix4fv(u_.model, 1, GL_FALSE, &model.m[0][0]);
    gl::UniformMatrix3fv(u_.normal_matrix, 1, GL_FALSE, normals.data());
    gl::Uniform4f(u_.color, color.r, color.g, color.b, color.a);
    gl::Uniform1i(u_.lit, lit ? 1 : 0);
    // Without a texture, white leaves the material's colour unchanged in the shader's product.
    gl::BindTexture(GL_TEXTURE_2D, texture ? texture : context->white_texture);
    if (outline) {
        draw_outline(p.mesh.outline_array, p.outline);
        return;
    }
    gl::BindVertexArray(p.mesh.vertex_array);
    // The offset is in bytes: a range that starts at index 6 begins 24 bytes into the index
    // buffer.
    gl::DrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(p.range.count), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(p.range.first) * sizeof(std::uint32_t)));
}

void WorldPass::draw_outline(GLuint outline_array, const Mesh::Part& range) {
    if (range.count == 0) return;
    gl::Uniform1i(u_.outline, 1);
    // A strip is tested against depth but leaves none, or its faded pixels would hide what is
    // drawn behind them afterwards.
    gl::DepthMask(GL_FALSE);
    gl::BindVertexArray(outline_array);
    gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(range.first), static_cast<GLsizei>(range.count));
    // Depth writes and u_outline go back at once, since the next part relies on both and a depth
    // clear obeys the mask too.
    gl::DepthMask(GL_TRUE);
    gl::Uniform1i(u_.outline, 0);
}

// Draws solid parts, then their outlines, then translucent parts and last the lines. The order
// within a view comes from look().
void WorldPass::draw(const WorldView& w, const GpuContextRef& context, bool outlined) {
    use_state(w);
    const auto translucent =
        std::find_if(w.parts.begin(), w.parts.end(), [](const WorldPart& p) { return p.translucent; });
    for (auto p = w.parts.begin(); p != translucent; ++p) draw_part(w, *p, context, false);
    // Opaque outlines wait until every opaque part is down, so their fading pixels blend with the
    // surfaces really behind them and not with the background.
    if (outlined)
        for (auto p = w.parts.begin(); p != translucent; ++p) draw_part(w, *p, context, true);
    // Each translucent part is followed by its own outline, so that a nearer part blends over
    // both.
    for (auto p = translucent; p != w.parts.end(); ++p) {
        draw_part(w, *p, context, false);
        if (outlined) draw_part(w, *p, context, true);
    }

    // A line's points are in world space already, so the model matrix must change nothing; the
    // last part's matrix would still be set otherwise.
    const Mat4 identity;
    const std::array<float, 9> no_turn{1, 0, 0, 0, 1, 0, 0, 0, 1};
    gl::UniformMatrix4fv(u_.model, 1, GL_FALSE, &identity.m[0][0]);
    gl::UniformMatrix3fv(u_.normal_matrix, 1, GL_FALSE, no_turn.data());
    gl::Uniform1i(u_.lit, 0);
    gl::Enable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::BindTexture(GL_TEXTURE_2D, context->white_texture);
    gl::BindVertexArray(line_array_);
    gl::BindBuffer(GL_ARRAY_BUFFER, line_buffer_);
    for (const LineRenderer* line : w.lines) {
        const std::vector<float> v = line_vertices(*line, w.eye);
        // Lines take turns in one buffer: each upload replaces the data of the line before, whose
        // draw call has already been issued.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                       GL_STREAM_DRAW);
        gl::Uniform4f(u_.color, line->color.r, line->color.g, line->color.b, line->color.a);
        // Eight floats make a vertex: three points give two segments, 12 vertices and 96 floats.
        gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 8));
    }
    gl::BindVertexArray(0);
    // Depth testing and culling are left off for what is drawn next.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
}

void WorldPass::warm_up(const GpuContextRef& context, int width, int height, bool outlined) {
    // An empty view has no light, and its matrix is the default one, so the model matrix below
    // places the quad straight in clip space.
    WorldView view;
    view.half_pixels = {static_cast<float>(width) / 2, static_cast<float>(height) / 2};
    use_state(view);
    // The built-in quad, drawn as a part is, shrunk into the frame's bottom left corner.
    const MeshRef quad = builtin_mesh("quad");
    const GpuMesh mesh = gpu_mesh(*quad, context);
    // The quad's origin goes to (-0.95, -0.95), close to the corner (-1, -1), at a twentieth of
    // its size.
    const Mat4 model = Mat4::trs({-0.95f, -0.95f, 0}, Quat{}, {0.05f, 0.05f, 1});
    const std::array<float, 9> normals = normal_matrix(model);
    gl::UniformMatrix4fv(u_.model, 1, GL_FALSE, &model.m[0][0]);
    gl::UniformMatrix3fv(u_.normal_matrix, 1, GL_FALSE, normals.data());
    gl::Uniform4f(u_.color, 1, 1, 1, 1);
    gl::Uniform1i(u_.lit, 0);
    for (const GLuint texture : warm_up_textures()) {
        gl::BindTexture(GL_TEXTURE_2D, texture);
        gl::BindVertexArray(mesh.vertex_array);
        for (const bool blended : {false, true}) {  // as opaque parts are drawn, and translucent ones
            if (blended)
                gl::Enable(GL_BLEND);
            else
                gl::Disable(GL_BLEND);
            // A null offset starts at the first index, so the whole quad is drawn.
            gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad->indices.size()), GL_UNSIGNED_INT,
                             nullptr);
        }
        // Blending is still on from the second turn of the loop above, as outlines need it. With
        // `outlined` set the quad's mesh must have outlines, since the first is taken unchecked.
        if (outlined) draw_outline(mesh.outline_array, mesh.outlines->front());
        // Each texture is deleted once its draws have been issued, as it was made for this call.
        gl::DeleteTextures(1, &texture);
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_DEPTH_TEST);
}

}  // namespace engine::detail
