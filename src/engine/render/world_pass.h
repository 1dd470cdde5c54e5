// The 3D pass of the renderer: every enabled MeshRenderer and LineRenderer of an active object
// outside the UI, seen by the main camera, lit by the first enabled Light.
//
// Triangles turned away from the camera are left out where they cannot show: for a closed mesh (a
// card, a cube) seen from outside its box. Elsewhere both sides of a triangle are drawn.
//
// Lighting: a "Standard" material is lit by the light (diffuse, from the light's direction: its
// object's rotation turns +z) plus the light's ambient term; a material whose shader name begins
// with "Unlit", and every material when the scene has no light, shows its colour as it is. The
// colour is the material colour times its texture. Opaque parts are drawn first; parts with alpha
// (material alpha below 1 or a texture with translucent texels) are drawn after, far to near.
// Fully transparent texels leave no depth, so a card's cut corners show what lies behind.
//
// A frame first looks at the world (what to draw and the screen rectangle it can cover), so that
// the renderer multisamples only that rectangle, then draws it.
//
// Outlines (a world drawn without multisampling): each part that faces the camera is drawn again as
// its outline (GpuMesh::outlines), widened by the vertex shader to one pixel outside the part's
// edges on the screen, its texture's edge texels fading from opaque at the edge to clear a pixel out,
// depth-tested but leaving no depth: the coverage a 4-sample pixel would give the edge, within half
// a pixel. Opaque parts get theirs once all opaque parts are drawn (so that nothing drawn later
// behind them covers it), translucent ones right after themselves.
#pragma once

#include <string>
#include <vector>

#include "engine/render/frame_target.h"
#include "engine/render/gpu_assets.h"
#include "engine/render/shader.h"

namespace engine {
class Camera;
class Light;
class LineRenderer;
class Object;
}  // namespace engine

namespace engine::detail {

struct WorldPart {
    const Object* object = nullptr;
    GpuMesh mesh;
    Mesh::Part range;
    Mesh::Part outline;  // its vertices in mesh.outline_array
    const Material* material = nullptr;
    float view_depth = 0;
    bool translucent = false;
    TextureUse use = TextureUse::plain;  // how it shows its material's texture
    bool cull = false;  // its mesh is closed and the camera outside it: triangles turned away are left out
};

// One frame of the 3D world as the main camera sees it.
struct WorldView {
    Mat4 view_projection;
    Vec3 eye{};
    Vec2 half_pixels{};            // half the screen, in pixels
    std::vector<WorldPart> parts;  // opaque first, then translucent far to near
    std::vector<const LineRenderer*> lines;
    const Light* light = nullptr;
    PixelRect covered;  // where on the screen its bounds can reach; empty when nothing is in view
};

class WorldPass {
  public:
    WorldPass() = default;
    ~WorldPass() { release(); }
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    [[nodiscard]] bool init(bool gles, std::string& error);
    // Starts reading the pixels of the textures the world shows that are not uploaded yet, side by
    // side (start_reading_pixels), as the camera sees them on a screen of width x height pixels.
    void start_reading_textures(const Camera& camera, int width, int height,
                                const GpuContextRef& context) const;
    // What the camera sees on a screen of width x height pixels (meshes are uploaded here).
    [[nodiscard]] WorldView look(const Camera& camera, int width, int height,
                                 const GpuContextRef& context) const;
    // Draws it into the bound framebuffer, with depth; `outlined`: with the parts' outlines.
    void draw(const WorldView& view, const GpuContextRef& context, bool outlined);
    // Draws a small quad into the bound framebuffer's bottom left corner as parts are drawn (and
    // outlined, when `outlined`), once with each of warm_up_textures(), so that a software GL makes
    // its shader variants for them.
    void warm_up(const GpuContextRef& context, int width, int height, bool outlined);
    void release();

  private:
    void use_state(const WorldView& view);  // the GL state, the program and the view's uniforms
    // Draws the part, or its outline.
    void draw_part(const WorldView& view, const WorldPart& part, const GpuContextRef& context, bool outline);
    // Draws `range` of an outline vertex array with the GL state of outlines.
    void draw_outline(GLuint outline_array, const Mesh::Part& range);

    struct Uniforms {
        GLint model = -1, view_projection = -1, normal_matrix = -1, color = -1, texture = -1, lit = -1,
              to_light = -1, light_color = -1, ambient = -1, outline = -1, half_pixels = -1;
    };
    ShaderProgram program_;
    Uniforms u_;
    GLuint line_array_ = 0, line_buffer_ = 0;
};

}  // namespace engine::detail
