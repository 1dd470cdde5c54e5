// GL objects of assets (engine/render/gpu_assets.h).
#include "engine/render/gpu_assets.h"

#include <algorithm>
#include <vector>

#include "platform/log.h"

namespace engine::detail {
namespace {

// Backend data of GL objects; they are freed and counted out only while the context that made them
// lives. Without a counter it holds nothing to free (the marker of a texture without pixels).
template <class Object>
class GpuData final : public BackendData {
  public:
    using Counter = std::size_t GpuContext::*;
    GpuData(Object object, const GpuContextRef& context, void (*free)(const Object&), Counter counter)
        : object_(object), context_(context), free_(free), counter_(counter) {
        if (counter_) ++((*context).*counter_);
    }
    ~GpuData() override {
        const GpuContextRef context = context_.lock();
        if (!context || !counter_) return;
        free_(object_);
        --((*context).*counter_);
    }
    GpuData(const GpuData&) = delete;
    GpuData& operator=(const GpuData&) = delete;

    [[nodiscard]] bool belongs_to(const GpuContextRef& context) const { return context_.lock() == context; }
    [[nodiscard]] const Object& object() const noexcept { return object_; }

  private:
    Object object_;
    std::weak_ptr<GpuContext> context_;
    void (*free_)(const Object&);
    Counter counter_;
};

struct MeshBuffers {
    GpuMesh mesh;
    GLuint vertices = 0, indices = 0;
};

void free_texture(const GpuTexture& t) { gl::DeleteTextures(1, &t.id); }
void free_mesh(const MeshBuffers& m) {
    gl::DeleteVertexArrays(1, &m.mesh.vertex_array);
    gl::DeleteBuffers(1, &m.vertices);
    gl::DeleteBuffers(1, &m.indices);
}

// The asset's GL objects when they belong to `context`.
template <class Object>
const GpuData<Object>* current(const std::unique_ptr<BackendData>& backend, const GpuContextRef& context) {
    const auto* data = dynamic_cast<const GpuData<Object>*>(backend.get());
    return data && data->belongs_to(context) ? data : nullptr;
}

bool has_translucent_texel(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return true;
    return false;
}

GpuTexture upload_texture(const Texture& t, bool mipmaps) {
    GpuTexture out;
    out.translucent = has_translucent_texel(t.rgba);
    gl::GenTextures(1, &out.id);
    gl::BindTexture(GL_TEXTURE_2D, out.id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t.rgba.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
    return out;
}

struct Vertex {
    float position[3], normal[3], uv[2];
};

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
    return b;
}

}  // namespace

GpuTexture gpu_texture(Texture& texture, const GpuContextRef& context) {
    if (const auto* data = current<GpuTexture>(texture.backend, context)) return data->object();
    const std::size_t expected =
        static_cast<std::size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
    if (expected == 0 || texture.rgba.size() != expected) {
        if (!texture.backend)  // reported once: the empty marker below stays until the texture changes
            log_engine("renderer: texture \"" + texture.path + "\" has " +
                       std::to_string(texture.rgba.size()) + " bytes of pixels for " +
                       std::to_string(texture.width) + " x " + std::to_string(texture.height) +
                       "; it is drawn as a plain colour");
        texture.backend =
            std::make_unique<GpuData<GpuTexture>>(GpuTexture{}, context, &free_texture, nullptr);
        return {};
    }
    const GpuTexture t = upload_texture(texture, !texture.path.empty());
    texture.backend = std::make_unique<GpuData<GpuTexture>>(t, context, &free_texture, &GpuContext::textures);
    return t;
}

GLuint make_white_texture() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

GpuMesh gpu_mesh(Mesh& mesh, const GpuContextRef& context) {
    if (const auto* data = current<MeshBuffers>(mesh.backend, context)) return data->object().mesh;
    const MeshBuffers b = upload_mesh(mesh);
    mesh.backend = std::make_unique<GpuData<MeshBuffers>>(b, context, &free_mesh, &GpuContext::meshes);
    return b.mesh;
}

}  // namespace engine::detail
