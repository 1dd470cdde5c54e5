// The asset cache (platform/assets.h): textures (PNG files: their size read at load, their RGBA
// pixels when a renderer first needs them, engine/core/png.h), audio clips (WAV lengths read from
// their header, engine/core/wav.h; other formats are left to the audio device), fonts (checked to
// exist; the UI toolkit opens them), the built-in meshes, and the template objects of
// assets/resources/.
//
// Paths are relative to assets/ and may not climb out of it ("..") nor be absolute, except a font,
// which may be a system font's file name (found in the font folder of the build, TAROT_FONT_DIR) or
// an absolute path. unload_unused_assets() releases every cached texture, clip and
// font that nothing outside the cache holds. Templates stay for the whole run (they are scene data
// that app code may keep pointers to) and keep the assets they use.
#include "platform/assets.h"

#include <algorithm>
#include <map>

#include "engine/core/assets_internal.h"
#include "engine/core/png.h"
#include "engine/core/scene_file.h"
#include "engine/core/wav.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"

namespace engine {
namespace {

// Hands out assets by name: a request looks in the map of its kind and, on a miss, makes the asset
// and stores it, so that later callers share the same one. A load that throws is logged and comes
// back as null. Relative paths go through asset_file() before the disk is touched. Textures,
// clips, fonts and meshes are shared references, so a use count of 1 means that only the cache
// holds one; templates are owned here alone and handed out as raw pointers, which stay valid until
// clear_asset_caches().
struct Caches {
    std::map<std::string, TextureRef, std::less<>> textures;
    std::map<std::string, AudioClipRef, std::less<>> clips;
    std::map<std::string, FontRef, std::less<>> fonts;
    std::map<std::string, MeshRef, std::less<>> meshes;  // built-in, never released
    std::map<std::string, std::unique_ptr<Object>, std::less<>> templates;
};

Caches& caches() {
    static Caches c;
    return c;
}

// Returns the entry under key, or runs make() and stores its result. The key is the text as the
// caller gave it, not a normalized path. A failure is not stored: the next request for the same
// key tries again and logs again, so a file that appears later is picked up.
template <class Map, class Make>
auto cached(Map& map, std::string_view key, Make&& make) -> typename Map::mapped_type {
    // The maps compare with std::less<>, so this lookup takes the string_view as it is; a
    // std::string is built only when an entry is added.
    if (auto it = map.find(key); it != map.end()) return it->second;
    try {
        auto value = make();
        map.emplace(std::string(key), value);
        return value;
    } catch (const std::exception& e) {
        log_engine(e.what());
        return nullptr;
    }
}

TextureRef open_texture(std::string_view path) {
    const std::filesystem::path file = detail::asset_file(path, "texture");
    auto t = std::make_shared<Texture>();
    std::string error;
    // Only the size is read here, and rgba stays empty until load_texture_pixels() fills it. The
    // path set below also marks the texture as one that can be read from its file again.
    if (!detail::read_png_size(file, t->width, t->height, error))
        throw detail::AssetError("texture \"" + std::string(path) + "\": " + error);
    t->path = std::string(path);
    return t;
}

AudioClipRef read_clip(std::string_view path) {
    const std::filesystem::path file = detail::asset_file(path, "audio clip");
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    std::string error;
    if (file.extension() == ".wav" && !detail::read_wav_length(file, clip->length_s, error))
        throw detail::AssetError("audio clip \"" + std::string(path) +
                                 "\": not a readable WAV file: " + error);
    return clip;
}

FontRef find_font(std::string_view path) {
    const std::filesystem::path file = detail::font_file(path);
    if (!std::filesystem::is_regular_file(file))
        throw detail::AssetError("font \"" + std::string(path) + "\": no such file " + file.string());
    auto font = std::make_shared<Font>();
    font->path = std::string(path);
    return font;
}

// [SECTION] built-in meshes

void add_quad(Mesh& m, Vec3 center, Vec3 u, Vec3 v, Vec3 normal) {
    // Appends a quad of four vertices and six indices. u and v are half edges, so the quad is
    // twice as long as each. base offsets the indices past the vertices already in the mesh. The
    // winding comes from u and v, not from normal: the calls below choose them so that cross(u, v)
    // points against normal, and a new face must do the same to wind like the others.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const Vec3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uvs[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshRef make_builtin(std::string_view name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::string(name);
    auto part = [&](std::uint32_t first) {
        m->parts.push_back({first, static_cast<std::uint32_t>(m->indices.size()) - first});
    };
    if (name == "card") {
        // 1 wide (x), 1.7 long (z), 0.01 thick (y): face up (+y), back down, then the four edges.
        // The face image's bottom left (uv 0, 0) lies at +x +z, so the pose (90, 180, 0) shows it upright.
        const float w = 0.5f, l = 0.85f, t = 0.005f;
        add_quad(*m, {0, t, 0}, {-w, 0, 0}, {0, 0, -l}, {0, 1, 0});
        part(0);
        add_quad(*m, {0, -t, 0}, {-w, 0, 0}, {0, 0, l}, {0, -1, 0});
        part(6);
        add_quad(*m, {w, 0, 0}, {0, 0, l}, {0, t, 0}, {1, 0, 0});
        add_quad(*m, {-w, 0, 0}, {0, 0, -l}, {0, t, 0}, {-1, 0, 0});
        add_quad(*m, {0, 0, l}, {-w, 0, 0}, {0, t, 0}, {0, 0, 1});
        add_quad(*m, {0, 0, -l}, {w, 0, 0}, {0, t, 0}, {0, 0, -1});
        part(12);
    } else if (name == "quad") {
        // 1 x 1 in the x-y plane, facing the camera (-z).
        add_quad(*m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
        part(0);
    } else if (name == "cube") {
        const float h = 0.5f;
        add_quad(*m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
        add_quad(*m, {0, -h, 0}, {-h, 0, 0}, {0, 0, h}, {0, -1, 0});
        add_quad(*m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
        add_quad(*m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
        add_quad(*m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
        add_quad(*m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
        part(0);
    } else {
        throw detail::AssetError("mesh \"" + std::string(name) +
                                 "\": no such built-in mesh (card, quad, cube)");
    }
    return m;
}

template <class Map>
std::size_t release_unused(Map& map) {
    // A count of 1 is the cache's own reference. A texture held by a material or a template counts
    // higher and stays.
    return std::erase_if(map, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace

namespace detail {

std::filesystem::path asset_file(std::string_view path, std::string_view kind) {
    // Normalizing first resolves inner "..": "a/../b.png" becomes "b.png" and passes, while
    // "a/../../b.png" becomes "../b.png" and is refused. The test for an empty p has to come
    // before *p.begin(). Whether the file exists is left to the caller.
    const std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    if (path.empty() || p.is_absolute() || p.empty() || *p.begin() == "..")
        throw AssetError(std::string(kind) + " \"" + std::string(path) +
                         "\": not a path inside assets/ (give it relative to assets/, without \"..\")");
    return assets_dir() / p;
}

std::filesystem::path font_file(std::string_view path) {
    const std::filesystem::path p(path);
    if (p.is_absolute()) return p;
    if (!path.empty() && p == p.filename()) return std::filesystem::path(TAROT_FONT_DIR) / p;
    return asset_file(path, "font");
}

// Assets that others still hold live on through their own references, but pointers from
// load_template() dangle after this.
void clear_asset_caches() { caches() = Caches{}; }

bool load_texture_pixels(Texture& texture, std::string& error) {
    if (dynamic_cast<PixelSource*>(texture.backend.get())) {
        const std::unique_ptr<BackendData> source = std::move(texture.backend);
        return static_cast<PixelSource&>(*source).write_pixels(texture, error);
    }
    if (!texture.rgba.empty() || texture.path.empty()) return true;
    try {
        std::optional<Texture> image = read_png(asset_file(texture.path, "texture"), error);
        if (!image) return false;
        texture.width = image->width;
        texture.height = image->height;
        texture.rgba = std::move(image->rgba);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void drop_texture_pixels(Texture& texture) {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // A texture without a path is left alone, as its pixels could not be read again.
    if (!texture.path.empty()) std::vector<std::uint8_t>().swap(texture.rgba);
}

}  // namespace detail

TextureRef load_texture(std::string_view path) {
    return cached(caches().textures, path, [&] { return open_texture(path); });
}
AudioClipRef load_audio_clip(std::string_view path) {
    return cached(caches().clips, path, [&] { return read_clip(path); });
}
FontRef load_font(std::string_view path) {
    return cached(caches().fonts, path, [&] { return find_font(path); });
}
MeshRef builtin_mesh(std::string_view name) {
    return cached(caches().meshes, name, [&] { return make_builtin(name); });
}

MaterialRef make_material(std::string name, TextureRef texture, Color color) {
    // Materials are not cached: each call makes a separate one, so changing its color affects no
    // other material.
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->texture = std::move(texture);
    m->color = color;
    return m;
}

const Object* load_template(std::string_view path_in_resources) {
    auto& templates = caches().templates;
    if (auto it = templates.find(path_in_resources); it != templates.end()) return it->second.get();
    try {
        const std::filesystem::path file = detail::asset_file(
            std::string("resources/") + std::string(path_in_resources) + ".json", "template");
        std::unique_ptr<Object> root = detail::load_template_file(file);
        const Object* raw = root.get();
        templates.emplace(std::string(path_in_resources), std::move(root));
        return raw;
    } catch (const std::exception& e) {
        log_engine(std::string("load_template(\"") + std::string(path_in_resources) + "\"): " + e.what());
        return nullptr;
    }
}

std::vector<const Object*> load_all_templates(std::string_view folder_in_resources) {
    std::vector<const Object*> out;
    std::filesystem::path folder;
    try {
        folder = detail::asset_file(std::string("resources/") + std::string(folder_in_resources),
                                    "template folder");
    } catch (const std::exception& e) {
        log_engine(e.what());
        return out;
    }
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    std::string prefix(folder_in_resources);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const std::string& n : names)
        if (const Object* t = load_template(prefix + n)) out.push_back(t);
    return out;
}

std::size_t unload_unused_assets() {
    Caches& c = caches();
    // Meshes and templates are left out on purpose of the sweep; the result is the number of
    // entries removed.
    return release_unused(c.textures) + release_unused(c.clips) + release_unused(c.fonts);
}

std::size_t loaded_asset_count() {
    const Caches& c = caches();
    // Counts the same three maps that unload_unused_assets() sweeps.
    return c.textures.size() + c.clips.size() + c.fonts.size();
}

}  // namespace engine
