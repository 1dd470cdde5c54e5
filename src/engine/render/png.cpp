// PNG files (engine/render/png.h).
//
// Libraries: SDL2 (surfaces), SDL2_image (IMG_SavePNG, IMG_Load).
#include "engine/render/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine::detail {
namespace {

// Moves RGBA images between a Texture and image files by way of SDL surfaces, which the Surface
// pointer frees on every return path. Writing wraps the texture's own pixels in a surface; reading
// converts whatever format was loaded to RGBA and copies it into tightly packed rows. Both report
// failure through `error` and their return value.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

bool write_png(const Texture& image, const std::filesystem::path& file, std::string& error) {
    // Exactly 4 bytes a pixel are required, since SDL will read that many: a 2 x 3 image needs 24.
    // The cast comes first so that the product is not computed in int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "cannot write " + file.string() + ": the image has no pixels";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // create_directories also returns false for a folder that already exists, so only `ec` tells a
    // failure.
    if (ec) {
        error = "cannot write " + file.string() + ": cannot make its folder: " + ec.message();
        return false;
    }
    // The surface borrows the pixels without copying or freeing them, so `image` has to outlive
    // it. Saving only reads them, hence the const_cast.
    const Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                       image.width, image.height, 32, image.width * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        error = "cannot write " + file.string() + ": " + SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(s.get(), file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

std::optional<Texture> read_png(const std::filesystem::path& file, std::string& error) {
    const Surface loaded(IMG_Load(file.string().c_str()));
    if (!loaded) {
        error = "cannot read " + file.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = "cannot read " + file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    Texture image;
    image.path = file.string();
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be larger than its width * 4, while the
    // texture has no padding between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    return image;
}

}  // namespace engine::detail
