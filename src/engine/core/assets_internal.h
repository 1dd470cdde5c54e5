// Engine internals of the asset cache.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/error.h"

namespace engine::detail {

class AssetError : public Error {
  public:
    using Error::Error;
};

// The file of an asset path relative to assets/; throws AssetError for absolute paths and "..".
[[nodiscard]] std::filesystem::path asset_file(std::string_view path, std::string_view kind);
// The file of a font path: a bare file name ("NanumGothic.ttf") names a system font, in the font folder
// the build was given (TAROT_FONT_DIR); an absolute path names that file; any other path is an asset
// path (asset_file).
[[nodiscard]] std::filesystem::path font_file(std::string_view path);
// Forgets every cached asset and template (engine shutdown).
void clear_asset_caches();

// What makes a generated texture's pixels when they are first wanted after a change (a video's next
// frame): it sits in the texture's `backend` in place of GPU data until load_texture_pixels takes it
// out and asks it for them. True when the texture then has pixels; else false, with `error`.
struct PixelSource : BackendData {
    virtual bool write_pixels(Texture& texture, std::string& error) = 0;
};

// A texture from a file has its size from the start and its pixels only while a renderer needs
// them: it reads them here (the file again, should they have been dropped); a texture with a pixel
// source gets them from it. True when the texture has its pixels (other textures made at run time
// always have); else false, with `error`.
[[nodiscard]] bool load_texture_pixels(Texture& texture, std::string& error);
// Frees the pixels of a texture from a file (they are on the GPU); others keep theirs.
void drop_texture_pixels(Texture& texture);

}  // namespace engine::detail
