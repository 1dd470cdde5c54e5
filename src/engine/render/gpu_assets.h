// GL objects of the engine's assets: a texture's GL texture and a mesh's vertex arrays, attached to
// the asset as its backend data (platform/assets.h) and deleted with it, so that unloading an asset
// frees its GL objects too.
//
// Each GL object belongs to one context: the GpuContext that made it. Once that context is gone the
// object is not deleted again (the context took it along), and an asset still holding it is uploaded
// afresh to the next context. Assets whose backend data is dropped (the video player's frames) are
// uploaded again on their next use.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/gl.h"
#include "platform/assets.h"

namespace engine::detail {

// Stands for one live GL context (the renderer holds it while its context lives), counts the GL
// objects of assets made in it and keeps the plain white texture that untextured draws sample.
struct GpuContext {
    std::size_t textures = 0, meshes = 0;
    GLuint white_texture = 0;
    double texture_load_seconds = 0;  // spent so far in TextureLoadTime
};
using GpuContextRef = std::shared_ptr<GpuContext>;

// Adds the time from its making to its end to the context's texture load time: around getting a
// texture's pixels (from its file, or a label's from its text) and uploading them.
class TextureLoadTime {
  public:
    explicit TextureLoadTime(GpuContext& context) : context_(context) {}
    ~TextureLoadTime() {
        context_.texture_load_seconds += std::chrono::duration<double>(Clock::now() - began_).count();
    }
    TextureLoadTime(const TextureLoadTime&) = delete;
    TextureLoadTime& operator=(const TextureLoadTime&) = delete;

  private:
    using Clock = std::chrono::steady_clock;
    GpuContext& context_;
    Clock::time_point began_ = Clock::now();
};

struct GpuTexture {
    GLuint id = 0;
    bool translucent = false;  // some texel has alpha below 1
    bool mipmapped = false;
};

// How a draw shows a texture: at about its size or larger (`plain`), or perhaps at under half of it
// (`minified`: a 3D material, a UI widget drawn that small).
enum class TextureUse { plain, minified };

// The texture's GL texture in `context`, uploaded first when needed; a texture from a file reads its
// pixels for that and lets them go once they are on the GPU. A texture from a file gets its mipmaps
// the first time it is drawn minified (made on the CPU, on the thread that reads its pixels when the
// read knew: a software GL compiles a shader for glGenerateMipmap); until then, and for textures made
// at run time (video frames and label images, drawn about at their size and replaced often), it has
// none, so a texture drawn at its size shows its texels as they are. id 0 for a texture whose pixels
// do not match its size (logged).
[[nodiscard]] GpuTexture gpu_texture(Texture& texture, const GpuContextRef& context, TextureUse use);

// Starts reading the pixels of a texture from a file that has none and is not uploaded to
// `context` yet, on a thread of its own, with its mipmap levels when it is to be drawn `minified`;
// gpu_texture takes them, waiting for them if need be. A frame that shows several new textures so
// reads their files side by side, off the frame's own thread.
void start_reading_pixels(Texture& texture, const GpuContextRef& context, TextureUse use);

// Every mipmap level below the first of `t`, down to 1 x 1, each from the one before: a texel is the
// rounded mean of a 2 x 2 block (the last row or column of an odd side joins the block before it as
// a third). Written so that the compiler vectorises its sums.
[[nodiscard]] std::vector<Texture> mipmap_levels(const Texture& t);

// A white texture of width x height, sampled as the textures with or without mipmaps are (a software
// GL compiles a shader variant for each way of sampling). The 1 x 1 one stands in for no texture.
[[nodiscard]] GLuint make_white_texture(int width = 1, int height = 1, bool mipmapped = false);
// White textures of every kind of sampling that a software GL makes a shader variant for: plain and
// mipmapped, with sides of a power of two or not (a card face is 512 x 870, a background 720 x 1280).
// The caller deletes them.
[[nodiscard]] std::vector<GLuint> warm_up_textures();

struct GpuMesh {
    GLuint vertex_array = 0;
    std::size_t index_count = 0;
    // The outlines of the mesh's parts (one range of outline_array's vertices per part, in the order
    // of Mesh::parts, or one for a mesh without parts; empty for a part that is not flat): along each
    // edge of a part that no other triangle of the part shares, two triangles that the world pass
    // widens by a pixel outwards on the screen, for smooth edges without multisampling.
    GLuint outline_array = 0;
    const std::vector<Mesh::Part>* outlines = nullptr;
    // Closed: every edge (by position) has two triangles, so that from outside the mesh's box the
    // triangles turned away from the camera are all hidden behind others (the card, the cube).
    bool closed = false;
    Vec3 low{}, high{};  // the box of its positions
};
// Vertex attribute locations of a mesh's vertex arrays; the outline's vertices also carry
// attribute_edge (the edge's other end; w 0 on the edge, 1 a pixel out) and attribute_side (a short
// step outwards across the edge; w the turn from the edge to that step, on a screen that sees the
// part's front: +1 to the left, -1 to the right).
inline constexpr GLuint attribute_position = 0, attribute_normal = 1, attribute_uv = 2, attribute_edge = 3,
                        attribute_side = 4;

// The mesh's vertex arrays in `context` (position, normal, uv; 32-bit indices; the outlines), uploaded
// when needed.
[[nodiscard]] GpuMesh gpu_mesh(Mesh& mesh, const GpuContextRef& context);

}  // namespace engine::detail
