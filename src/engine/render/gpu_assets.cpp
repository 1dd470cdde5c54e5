// GL objects of assets (engine/render/gpu_assets.h).
#include "engine/render/gpu_assets.h"

#include <algorithm>
#include <future>
#include <optional>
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
    [[nodiscard]] Object& object() noexcept { return object_; }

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
GpuData<Object>* current(const std::unique_ptr<BackendData>& backend, const GpuContextRef& context) {
    auto* data = dynamic_cast<GpuData<Object>*>(backend.get());
    return data && data->belongs_to(context) ? data : nullptr;
}

bool has_translucent_texel(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return true;
    return false;
}

void add_mipmaps(const Texture& t);

// Uploads `t`, with every mipmap level below its first when `mipmapped`. The filter and the highest
// level are set before the pixels: Mesa sizes a texture's storage by them, one level or all of them,
// so that a plain texture takes no room for levels it never has, and a mipmapped one (its highest
// level left open until its levels are in) is not copied into a larger storage at its first draw.
GpuTexture upload_texture(const Texture& t, bool mipmapped) {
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
    if (mipmapped) add_mipmaps(t);
    return out;
}

// The next smaller mipmap level of an RGBA image of w x h texels: each texel the mean of a 2 x 2
// block (the last row or column of an odd side joins the block before it as a third).
std::vector<std::uint8_t> half_level(const std::vector<std::uint8_t>& rgba, int w, int h, int& half_w,
                                     int& half_h) {
    half_w = std::max(w / 2, 1);
    half_h = std::max(h / 2, 1);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(half_w) * half_h * 4);
    const auto span = [](int i, int half, int full, int& first, int& last) {
        first = std::min(2 * i, full - 1);
        last = i == half - 1 ? full - 1 : first + 1;
    };
    for (int y = 0; y < half_h; ++y) {
        int y0 = 0, y1 = 0;
        span(y, half_h, h, y0, y1);
        for (int x = 0; x < half_w; ++x) {
            int x0 = 0, x1 = 0;
            span(x, half_w, w, x0, x1);
            const unsigned count = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
            for (int c = 0; c < 4; ++c) {
                unsigned sum = 0;
                for (int sy = y0; sy <= y1; ++sy)
                    for (int sx = x0; sx <= x1; ++sx)
                        sum += rgba[(static_cast<std::size_t>(sy) * w + sx) * 4 + c];
                out[(static_cast<std::size_t>(y) * half_w + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
    }
    return out;
}

// Gives the bound texture every mipmap level below its first, made from `t`'s pixels (each level
// from the one before; the first from the pixels themselves, not from a copy of them).
void add_mipmaps(const Texture& t) {
    std::vector<std::uint8_t> level;
    const std::vector<std::uint8_t>* above = &t.rgba;
    int w = t.width, h = t.height, n = 0;
    while (w > 1 || h > 1) {
        int half_w = 0, half_h = 0;
        level = half_level(*above, w, h, half_w, half_h);
        above = &level;
        w = half_w;
        h = half_h;
        gl::TexImage2D(GL_TEXTURE_2D, ++n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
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

// The pixels of a texture being read on a thread of its own: its backend data until it is uploaded.
struct PixelsBeingRead final : BackendData {
    struct Read {
        std::optional<Texture> image;
        std::string error;
    };
    std::future<Read> read;
};

// Takes the pixels read for the texture, if a read was started; false, with `error`, when it failed.
bool take_pixels_read(Texture& texture, std::string& error) {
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
    return true;
}

// Reads a file texture's pixels when it has none, and checks that they fill its size; logs why not.
bool with_pixels(Texture& texture) {
    std::string error;
    if (!take_pixels_read(texture, error) || !load_texture_pixels(texture, error)) {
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

GpuTexture gpu_texture(Texture& texture, const GpuContextRef& context, TextureUse use) {
    const bool wants_mipmaps = use == TextureUse::minified && !texture.path.empty();
    if (auto* data = current<GpuTexture>(texture.backend, context)) {
        GpuTexture& t = data->object();
        if (wants_mipmaps && t.id && !t.mipmapped && with_pixels(texture)) {
            const TextureLoadTime timed(*context);
            gl::BindTexture(GL_TEXTURE_2D, t.id);
            add_mipmaps(texture);
            t.mipmapped = true;
            drop_texture_pixels(texture);
        }
        return t;
    }
    const TextureLoadTime timed(*context);
    if (!with_pixels(texture)) {  // reported once: the empty marker below stays until the texture changes
        texture.backend =
            std::make_unique<GpuData<GpuTexture>>(GpuTexture{}, context, &free_texture, nullptr);
        return {};
    }
    const GpuTexture t = upload_texture(texture, wants_mipmaps);
    drop_texture_pixels(texture);
    texture.backend = std::make_unique<GpuData<GpuTexture>>(t, context, &free_texture, &GpuContext::textures);
    return t;
}

void start_reading_pixels(Texture& texture, const GpuContextRef& context) {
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
    reading->read = std::async(background_launch, [file] {
        PixelsBeingRead::Read read;
        read.image = read_png(file, read.error);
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

GpuMesh gpu_mesh(Mesh& mesh, const GpuContextRef& context) {
    if (const auto* data = current<MeshBuffers>(mesh.backend, context)) return data->object().mesh;
    const MeshBuffers b = upload_mesh(mesh);
    mesh.backend = std::make_unique<GpuData<MeshBuffers>>(b, context, &free_mesh, &GpuContext::meshes);
    return b.mesh;
}

}  // namespace engine::detail
