// GL objects of assets (engine/render/gpu_assets.h).
#include "engine/render/gpu_assets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/assets_internal.h"
#include "engine/core/png.h"
#include "engine/system/background.h"
#include "platform/log.h"

namespace engine::detail {
namespace {

// Backend data of GL objects; they are freed and counted out only while the context that made them
// lives. Without a counter it holds nothing to free (the marker of a texture without pixels).
template <class Object>
class GpuData final : public BackendData {
  public:
    using Counter = std::size_t GpuContext::*;
    // With a counter given, the context must not be null. The count rises here and falls in the
    // destructor, so it follows the life of the asset's backend data.
    GpuData(Object object, const GpuContextRef& context, void (*free)(const Object&), Counter counter)
        : object_(object), context_(context), free_(free), counter_(counter) {
        if (counter_) ++((*context).*counter_);
    }
    // GL deletes in whatever context is current, so the asset has to be destroyed while the
    // context that made its objects is the current one.
    ~GpuData() override {
        const GpuContextRef context = context_.lock();
        if (!context || !counter_) return;
        free_(object_);
        --((*context).*counter_);
    }
    GpuData(const GpuData&) = delete;
    GpuData& operator=(const GpuData&) = delete;

    // A context that is gone locks to null and so matches no live one, which makes the asset
    // upload again.
    [[nodiscard]] bool belongs_to(const GpuContextRef& context) const { return context_.lock() == context; }
    [[nodiscard]] const Object& object() const noexcept { return object_; }
    [[nodiscard]] Object& object() noexcept { return object_; }

  private:
    Object object_;
    // Weak, so that assets outliving the renderer do not keep its context alive; expiry is the
    // sign that the GL objects went with it.
    std::weak_ptr<GpuContext> context_;
    void (*free_)(const Object&);
    Counter counter_;
};

struct MeshBuffers {
    GpuMesh mesh;
    GLuint vertices = 0, indices = 0, outline_vertices = 0;
    std::shared_ptr<std::vector<Mesh::Part>> outlines;  // what mesh.outlines points at
};

void free_texture(const GpuTexture& t) { gl::DeleteTextures(1, &t.id); }
void free_mesh(const MeshBuffers& m) {
    gl::DeleteVertexArrays(1, &m.mesh.vertex_array);
    gl::DeleteVertexArrays(1, &m.mesh.outline_array);
    gl::DeleteBuffers(1, &m.vertices);
    gl::DeleteBuffers(1, &m.indices);
    gl::DeleteBuffers(1, &m.outline_vertices);
}

// The asset's GL objects when they belong to `context`.
template <class Object>
GpuData<Object>* current(const std::unique_ptr<BackendData>& backend, const GpuContextRef& context) {
    // The cast gives null for missing data and for data of another kind, such as a
    // PixelsBeingRead, so both count as not uploaded.
    auto* data = dynamic_cast<GpuData<Object>*>(backend.get());
    return data && data->belongs_to(context) ? data : nullptr;
}

// Steps through the alpha bytes, at indices 3, 7, 11 and so on; an image without pixels counts as
// opaque.
bool has_translucent_texel(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return true;
    return false;
}

// The levels below the first of a mipmapped texture: each half the one before.
using Levels = std::vector<Texture>;

// The next smaller level of `above` (w x h texels): the rows of each block summed into `sums`, then
// the columns. The sums of plain 2 x 2 blocks, the most of every level, run over whole rows of bytes.
Texture half_level(const Texture& above, std::vector<std::uint16_t>& sums) {
    const int w = above.width, h = above.height;
    Texture out;
    out.width = std::max(w / 2, 1);
    out.height = std::max(h / 2, 1);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    sums.resize(stride);
    for (int y = 0; y < out.height; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = y == out.height - 1 ? h - 1 : y0 + 1;
        const std::uint8_t* row = above.rgba.data() + static_cast<std::size_t>(y0) * stride;
        for (std::size_t i = 0; i < stride; ++i) sums[i] = row[i];
        for (int r = y0 + 1; r <= y1; ++r) {
            row = above.rgba.data() + static_cast<std::size_t>(r) * stride;
            for (std::size_t i = 0; i < stride; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + row[i]);
        }
        const unsigned rows = static_cast<unsigned>(y1 - y0 + 1);
        std::uint8_t* o = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
        const auto mean = [](unsigned sum, unsigned count) {
            return static_cast<std::uint8_t>((sum + count / 2) / count);
        };
        const std::size_t pairs = static_cast<std::size_t>(out.width - 1);  // all but the last column
        const std::uint16_t* s = sums.data();
        if (rows == 2) {
            for (std::size_t x = 0; x < pairs; ++x)
                for (std::size_t c = 0; c < 4; ++c)
                    o[x * 4 + c] = static_cast<std::uint8_t>((s[x * 8 + c] + s[x * 8 + 4 + c] + 2u) >> 2);
        } else {
            for (std::size_t x = 0; x < pairs; ++x)
                for (std::size_t c = 0; c < 4; ++c)
                    o[x * 4 + c] = mean(s[x * 8 + c] + s[x * 8 + 4 + c], 2 * rows);
        }
        const int x0 = std::min(2 * (out.width - 1), w - 1);  // the last column: one, two or three texels
        const unsigned columns = static_cast<unsigned>(w - x0);
        for (int c = 0; c < 4; ++c) {
            unsigned sum = 0;
            for (int x = x0; x < w; ++x) sum += sums[static_cast<std::size_t>(x) * 4 + c];
            o[pairs * 4 + c] = mean(sum, columns * rows);
        }
    }
    return out;
}
void add_mipmaps(const Texture& t, const Levels& made);

// Uploads `t`, with every mipmap level below its first when `mipmapped` (`made`, or made here when
// empty). The filter and the highest level are set before the pixels: Mesa sizes a texture's storage
// by them, one level or all of them, so that a plain texture takes no room for levels it never has,
// and a mipmapped one (its highest level left open until its levels are in) is not copied into a
// larger storage at its first draw.
GpuTexture upload_texture(const Texture& t, bool mipmapped, const Levels& made = {}) {
    GpuTexture out;
    out.translucent = has_translucent_texel(t.rgba);
    out.mipmapped = mipmapped;
    gl::GenTextures(1, &out.id);
    gl::BindTexture(GL_TEXTURE_2D, out.id);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (!mipmapped) gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t.rgba.data());
    if (mipmapped) add_mipmaps(t, made);
    return out;
}

// Gives the bound texture every mipmap level below its first: `made`, or made here from `t`'s
// pixels when empty.
void add_mipmaps(const Texture& t, const Levels& made) {
    const Levels levels = made.empty() ? mipmap_levels(t) : Levels{};
    const Levels& upload = made.empty() ? levels : made;
    int n = 0;
    for (const Texture& level : upload)
        gl::TexImage2D(GL_TEXTURE_2D, ++n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       level.rgba.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

// Goes to the GPU byte for byte: its size is the stride and its member offsets are the attribute
// offsets in upload_mesh.
struct Vertex {
    float position[3], normal[3], uv[2];
};

struct OutlineVertex {
    float position[3], normal[3], uv[2], edge[4], side[4];
};

// The part's triangles, as index triples.
template <class Visit>
void for_each_triangle(const Mesh& m, const Mesh::Part& part, Visit&& visit) {
    const std::size_t end = std::min<std::size_t>(m.indices.size(), std::size_t{part.first} + part.count);
    for (std::size_t i = part.first; i + 2 < end; i += 3)
        visit(m.indices[i], m.indices[i + 1], m.indices[i + 2]);
}

// True when every vertex of the part's triangles lies in one plane: then the edges that no two of
// its triangles share are its outline on the screen (the card's face, its back; not its thin edge).
bool is_flat(const Mesh& m, const Mesh::Part& part) {
    bool flat = true, have_plane = false;
    Vec3 origin{}, normal{};
    for_each_triangle(m, part, [&](std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
        const auto at = [&](std::uint32_t i) { return i < m.positions.size() ? m.positions[i] : Vec3{}; };
        const Vec3 a = at(i0), b = at(i1), c = at(i2), n = cross(b - a, c - a);
        if (!have_plane && length(n) > 1e-12f) {
            origin = a;
            normal = normalized(n);
            have_plane = true;
        }
        for (const Vec3 p : {a, b, c})
            flat = flat &&
                   (!have_plane || std::abs(dot(p - origin, normal)) <= 1e-5f * (1 + length(p - origin)));
    });
    return flat && have_plane;
}

// Appends the outline of one flat part: for each edge (a, b) that only the triangle (a, b, c) of the
// part has, a strip of two triangles from the edge (w 0) to its copy a pixel out (w 1).
void add_outline(const Mesh& m, const Mesh::Part& part, std::vector<OutlineVertex>& out) {
    if (!is_flat(m, part)) return;
    struct Edge {
        int uses = 0;
        std::uint32_t a = 0, b = 0, c = 0;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, Edge> edges;
    for_each_triangle(m, part, [&](std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
        for (const auto [a, b, c] :
             {std::array{i0, i1, i2}, std::array{i1, i2, i0}, std::array{i2, i0, i1}}) {
            Edge& e = edges[{std::min(a, b), std::max(a, b)}];
            e = {e.uses + 1, a, b, c};
        }
    });
    const auto at = [&](std::uint32_t i) { return i < m.positions.size() ? m.positions[i] : Vec3{}; };
    for (const auto& [key, e] : edges) {
        if (e.uses != 1) continue;
        const Vec3 a = at(e.a), b = at(e.b), c = at(e.c), along = b - a;
        const Vec3 facing = cross(along, c - a);
        if (length(facing) <= 1e-12f) continue;
        Vec3 out_step = normalized(cross(facing, along));
        if (dot(out_step, c - a) > 0) out_step = -out_step;
        const Vec3 normal = e.a < m.normals.size() && length(m.normals[e.a]) > 0 ? m.normals[e.a] : facing;
        out_step = out_step * (0.01f * length(along));
        const auto vertex = [&](std::uint32_t i, Vec3 other, float outer) {
            const Vec3 p = at(i), n = i < m.normals.size() ? m.normals[i] : normal;
            const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
            // Seen from the front, a left-handed view turns from the edge to the outward step
            // against the sense of their cross product along the normal.
            const float turn = dot(cross(other - p, out_step), normal) > 0 ? -1.0f : 1.0f;
            return OutlineVertex{{p.x, p.y, p.z},
                                 {n.x, n.y, n.z},
                                 {uv.x, uv.y},
                                 {other.x, other.y, other.z, outer},
                                 {out_step.x, out_step.y, out_step.z, turn}};
        };
        const OutlineVertex inner_a = vertex(e.a, b, 0), inner_b = vertex(e.b, a, 0),
                            outer_a = vertex(e.a, b, 1), outer_b = vertex(e.b, a, 1);
        out.insert(out.end(), {inner_a, inner_b, outer_b, inner_a, outer_b, outer_a});
    }
}

void upload_outlines(const Mesh& m, MeshBuffers& b) {
    std::vector<OutlineVertex> vertices;
    b.outlines = std::make_shared<std::vector<Mesh::Part>>();
    const std::vector<Mesh::Part> whole{{0, static_cast<std::uint32_t>(m.indices.size())}};
    for (const Mesh::Part& part : m.parts.empty() ? whole : m.parts) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        add_outline(m, part, vertices);
        b.outlines->push_back({first, static_cast<std::uint32_t>(vertices.size()) - first});
    }
    b.mesh.outlines = b.outlines.get();
    gl::GenVertexArrays(1, &b.mesh.outline_array);
    gl::BindVertexArray(b.mesh.outline_array);
    gl::GenBuffers(1, &b.outline_vertices);
    gl::BindBuffer(GL_ARRAY_BUFFER, b.outline_vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OutlineVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(OutlineVertex),
                                reinterpret_cast<const void*>(offset));
    };
    attribute(attribute_position, 3, offsetof(OutlineVertex, position));
    attribute(attribute_normal, 3, offsetof(OutlineVertex, normal));
    attribute(attribute_uv, 2, offsetof(OutlineVertex, uv));
    attribute(attribute_edge, 4, offsetof(OutlineVertex, edge));
    attribute(attribute_side, 4, offsetof(OutlineVertex, side));
    gl::BindVertexArray(0);
}

// True when every edge of the mesh's triangles, its ends compared by position, belongs to exactly two
// of them.
bool is_closed(const Mesh& m) {
    std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> uses;
    const auto at = [&](std::uint32_t i) {
        const Vec3 p = i < m.positions.size() ? m.positions[i] : Vec3{};
        return std::array<float, 3>{p.x, p.y, p.z};
    };
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const auto a = at(m.indices[i + k]), b = at(m.indices[i + (k + 1) % 3]);
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    return !uses.empty() &&
           std::all_of(uses.begin(), uses.end(), [](const auto& e) { return e.second == 2; });
}

MeshBuffers upload_mesh(const Mesh& m) {
    std::vector<Vertex> vertices(m.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = m.positions[i];
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3{};
        const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    MeshBuffers b;
    b.mesh.index_count = m.indices.size();
    b.mesh.closed = is_closed(m);
    if (!m.positions.empty()) b.mesh.low = b.mesh.high = m.positions.front();
    for (const Vec3& p : m.positions) {
        b.mesh.low = {std::min(b.mesh.low.x, p.x), std::min(b.mesh.low.y, p.y), std::min(b.mesh.low.z, p.z)};
        b.mesh.high = {std::max(b.mesh.high.x, p.x), std::max(b.mesh.high.y, p.y),
                       std::max(b.mesh.high.z, p.z)};
    }
    gl::GenVertexArrays(1, &b.mesh.vertex_array);
    gl::BindVertexArray(b.mesh.vertex_array);
    gl::GenBuffers(1, &b.vertices);
    gl::BindBuffer(GL_ARRAY_BUFFER, b.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                   vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &b.indices);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                   m.indices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                reinterpret_cast<const void*>(offset));
    };
    attribute(attribute_position, 3, offsetof(Vertex, position));
    attribute(attribute_normal, 3, offsetof(Vertex, normal));
    attribute(attribute_uv, 2, offsetof(Vertex, uv));
    gl::BindVertexArray(0);
    upload_outlines(m, b);
    return b;
}

// The pixels of a texture being read on a thread of its own (with its mipmap levels when it is to
// be drawn minified): its backend data until it is uploaded.
struct PixelsBeingRead final : BackendData {
    struct Read {
        std::optional<Texture> image;
        Levels levels;
        std::string error;
    };
    // Comes from std::async, so destroying it waits for the reading thread to end.
    std::future<Read> read;
};

// Takes the pixels read for the texture (and any levels made with them), if a read was started;
// false, with `error`, when it failed.
bool take_pixels_read(Texture& texture, Levels& levels, std::string& error) {
    auto* reading = dynamic_cast<PixelsBeingRead*>(texture.backend.get());
    if (!reading) return true;
    PixelsBeingRead::Read read = reading->read.get();
    texture.backend.reset();
    if (!read.image) {
        error = read.error;
        return false;
    }
    texture.width = read.image->width;
    texture.height = read.image->height;
    texture.rgba = std::move(read.image->rgba);
    levels = std::move(read.levels);
    return true;
}

// Reads a file texture's pixels when it has none, and checks that they fill its size; logs why not.
bool with_pixels(Texture& texture, Levels& levels) {
    std::string error;
    if (!take_pixels_read(texture, levels, error) || !load_texture_pixels(texture, error)) {
        log_engine("renderer: " + error + "; it is drawn as a plain colour");
        return false;
    }
    const std::size_t expected =
        static_cast<std::size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
    if (expected != 0 && texture.rgba.size() == expected) return true;
    log_engine("renderer: texture \"" + texture.path + "\" has " + std::to_string(texture.rgba.size()) +
               " bytes of pixels for " + std::to_string(texture.width) + " x " +
               std::to_string(texture.height) + "; it is drawn as a plain colour");
    return false;
}

}  // namespace

std::vector<Texture> mipmap_levels(const Texture& t) {
    std::vector<Texture> levels;
    std::vector<std::uint16_t> sums;
    for (;;) {
        const Texture& above = levels.empty() ? t : levels.back();
        if (above.width <= 1 && above.height <= 1) return levels;
        Texture next = half_level(above, sums);
        levels.push_back(std::move(next));
    }
}

GpuTexture gpu_texture(Texture& texture, const GpuContextRef& context, TextureUse use) {
    const bool wants_mipmaps = use == TextureUse::minified && !texture.path.empty();
    Levels levels;
    if (auto* data = current<GpuTexture>(texture.backend, context)) {
        GpuTexture& t = data->object();
        if (wants_mipmaps && t.id && !t.mipmapped) {
            const TextureLoadTime timed(*context);
            if (with_pixels(texture, levels)) {
                gl::BindTexture(GL_TEXTURE_2D, t.id);
                add_mipmaps(texture, levels);
                t.mipmapped = true;
                drop_texture_pixels(texture);
            }
        }
        return t;
    }
    const TextureLoadTime timed(*context);
    // Reported once: the empty marker below stays until the texture changes.
    if (!with_pixels(texture, levels)) {
        texture.backend =
            std::make_unique<GpuData<GpuTexture>>(GpuTexture{}, context, &free_texture, nullptr);
        return {};
    }
    const GpuTexture t = upload_texture(texture, wants_mipmaps, levels);
    drop_texture_pixels(texture);
    texture.backend = std::make_unique<GpuData<GpuTexture>>(t, context, &free_texture, &GpuContext::textures);
    return t;
}

void start_reading_pixels(Texture& texture, const GpuContextRef& context, TextureUse use) {
    if (texture.path.empty() || !texture.rgba.empty() || current<GpuTexture>(texture.backend, context) ||
        dynamic_cast<PixelsBeingRead*>(texture.backend.get()))
        return;
    std::filesystem::path file;
    try {
        file = asset_file(texture.path, "texture");
    } catch (const std::exception&) {
        return;  // the upload reads it again and says why it cannot
    }
    auto reading = std::make_unique<PixelsBeingRead>();
    reading->read = std::async(background_launch, [file, use] {
        PixelsBeingRead::Read read;
        read.image = read_png(file, read.error);
        if (read.image && use == TextureUse::minified) read.levels = mipmap_levels(*read.image);
        return read;
    });
    texture.backend = std::move(reading);
}

std::vector<GLuint> warm_up_textures() {
    std::vector<GLuint> out;
    for (const bool mipmapped : {false, true})
        for (const int width : {2, 3})
            for (const int height : {2, 3}) out.push_back(make_white_texture(width, height, mipmapped));
    return out;
}

GLuint make_white_texture(int width, int height, bool mipmapped) {
    Texture white;
    white.width = width;
    white.height = height;
    white.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    return upload_texture(white, mipmapped).id;
}

// Once uploaded, the mesh's arrays are not looked at again for this context; a change to them
// shows only after its backend data is dropped.
GpuMesh gpu_mesh(Mesh& mesh, const GpuContextRef& context) {
    if (const auto* data = current<MeshBuffers>(mesh.backend, context)) return data->object().mesh;
    const MeshBuffers b = upload_mesh(mesh);
    mesh.backend = std::make_unique<GpuData<MeshBuffers>>(b, context, &free_mesh, &GpuContext::meshes);
    return b.mesh;
}

}  // namespace engine::detail
