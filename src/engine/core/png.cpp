// PNG files (engine/core/png.h).
//
// Library: libpng (png_image_*: header, whole-image reads to RGBA, writes).
#include "engine/core/png.h"

#include <png.h>

namespace engine::detail {
namespace {

// A png_image that frees what libpng holds for it however the read ends.
struct PngImage {
    // Zeroed because libpng expects every unset field to be 0; png_image_free() then also has
    // nothing to do when a read never began.
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    // Two copies would both free the same libpng state.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

std::string reason(const png_image& image) { return image.message[0] ? image.message : "not a PNG file"; }

}  // namespace

bool write_png(const Texture& image, const std::filesystem::path& file, std::string& error) {
    // libpng gets no buffer length and would read past a short one, so the size must match
    // exactly: 2 x 3 pixels need 24 bytes. The cast makes the product a size_t rather than an int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "cannot write " + file.string() + ": the image has no pixels";
        return false;
    }
    std::error_code ec;
    // The error code is tested, not the result, which is also false when the folder already
    // exists.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot write " + file.string() + ": cannot make its folder: " + ec.message();
        return false;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(image.width);
    png.image.height = static_cast<png_uint_32>(image.height);
    png.image.format = PNG_FORMAT_RGBA;
    png.image.flags = PNG_IMAGE_FLAG_FAST;
    // A row stride of 0 means tightly packed rows, top row first.
    if (!png_image_write_to_file(&png.image, file.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        error = "cannot write " + file.string() + ": " + reason(png.image);
        return false;
    }
    return true;
}

std::optional<Texture> read_png(const std::filesystem::path& file, std::string& error) {
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, file.c_str())) {
        error = "cannot read " + file.string() + ": " + reason(png.image);
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE, which depends on the format; with 4 bytes a pixel, 3 x 2 pixels
    // give 24 bytes. libpng converts other colour types and depths to it.
    png.image.format = PNG_FORMAT_RGBA;
    Texture image;
    image.path = file.string();
    image.width = static_cast<int>(png.image.width);
    image.height = static_cast<int>(png.image.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, image.rgba.data(), 0, nullptr)) {
        error = "cannot read " + file.string() + ": " + reason(png.image);
        return std::nullopt;
    }
    return image;
}

bool read_png_size(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    PngImage png;
    // The pixels are never decoded; the wrapper's destructor ends the unfinished read. On failure
    // width and height keep their old values.
    if (!png_image_begin_read_from_file(&png.image, file.c_str())) {
        error = "cannot read " + file.string() + ": " + reason(png.image);
        return false;
    }
    width = static_cast<int>(png.image.width);
    height = static_cast<int>(png.image.height);
    return true;
}

}  // namespace engine::detail
