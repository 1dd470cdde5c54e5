// Assets loaded by path under assets/: textures, materials, audio clips, fonts, meshes, and the
// template objects of the resource folder (assets/resources/). Loaded assets are shared; the engine's
// cache keeps each one until unload_unused_assets() finds that nothing else holds it any more.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

class Object;

// What a renderer or audio backend attaches to an asset (a GL texture, a decoded sound). Freed with it.
struct BackendData {
    virtual ~BackendData() = default;
};

struct Texture {
    std::string path;  // relative to assets/, e.g. "textures/cards/바보.png"; empty for generated textures
    int width = 0, height = 0;
    // width * height * 4 bytes, top row first. A texture from a file has them only while the
    // renderer uploads it (a headless run never reads them): its width and height are read at load.
    std::vector<std::uint8_t> rgba;
    std::unique_ptr<BackendData> backend;
};
using TextureRef = std::shared_ptr<Texture>;

struct Material {
    std::string name;  // a card face's name is its card's name
    std::string shader = "Standard";
    TextureRef texture;  // may be empty: plain colour
    Color color;
};
using MaterialRef = std::shared_ptr<Material>;

struct AudioClip {
    std::string path;  // relative to assets/; for a clip made in memory, only its name
    double length_s = 0;
    // A clip made in memory (speech): mono 16-bit samples at sample_rate. Empty for a clip from a file.
    std::vector<std::int16_t> samples;
    int sample_rate = 0;
    std::unique_ptr<BackendData> backend;
};
using AudioClipRef = std::shared_ptr<AudioClip>;

struct Font {
    std::string path;  // a system font's file name, a path relative to assets/, or an absolute path
    std::unique_ptr<BackendData> backend;
};
using FontRef = std::shared_ptr<Font>;

// Triangle meshes. The built-in "card" is a thin box whose face lies in its local x-z plane facing +y.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;  // three per triangle
    // Index ranges drawn with their own material (for the card: face, back, edge).
    struct Part {
        std::uint32_t first = 0, count = 0;
    };
    std::vector<Part> parts;
    std::unique_ptr<BackendData> backend;
};
using MeshRef = std::shared_ptr<Mesh>;

// Each loader returns the shared asset, or nullptr after logging why (missing file, wrong kind).
[[nodiscard]] TextureRef load_texture(std::string_view path);
[[nodiscard]] AudioClipRef load_audio_clip(std::string_view path);
[[nodiscard]] FontRef load_font(std::string_view path);
[[nodiscard]] MeshRef builtin_mesh(std::string_view name);  // "card", "quad", "cube"
[[nodiscard]] MaterialRef make_material(std::string name, TextureRef texture, Color color = {});

// The resource folder: template objects stored as assets/resources/<path>.json (the scene-file
// object format). The template itself is never part of a scene; copy it with instantiate().
[[nodiscard]] const Object* load_template(std::string_view path_in_resources);
// Every template directly under the folder, in file name order.
[[nodiscard]] std::vector<const Object*> load_all_templates(std::string_view folder_in_resources);

// Releases every cached asset that nothing outside the cache holds. Returns how many were released.
std::size_t unload_unused_assets();
[[nodiscard]] std::size_t loaded_asset_count();

}  // namespace engine
