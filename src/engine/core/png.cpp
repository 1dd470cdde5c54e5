// PNG files (engine/core/png.h).
//
// Library: libpng (png_image_*: header, whole-image reads to RGBA, writes to memory).
#include "engine/core/png.h"

#include <png.h>

#include "engine/system/new_file.h"

namespace engine::detail {
namespace {

// A png_image that frees what libpng holds for it however the read ends.
struct PngImage {
    // Zeroed because libpng expects every field but the version to start clear; with nothing held,
    // the destructor's free then does nothing.
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    // A copy would share libpng's internal state and free it twice.
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// libpng leaves the message empty when it recorded no error, hence the fallback text.
std::string reason(const png_image& image) { return image.message[0] ? image.message : "not a PNG file"; }

}  // namespace

std::optional<std::string> encode_png(const Texture& image, std::string& error) {
    // The write call below takes no buffer length, so this check keeps it inside `rgba`: a 2x3
    // image must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "the image has no pixels";
        return std::nullopt;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(image.width);
    png.image.height = static_cast<png_uint_32>(image.height);
    png.image.format = PNG_FORMAT_RGBA;
    png.image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound computed from the size and format set above, so one write is enough. `size`
    // goes in as the capacity and comes back as the bytes written.
    std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(png.image), '\0');
    png_alloc_size_t size = bytes.size();
    if (!png_image_write_to_memory(&png.image, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = "cannot encode the image as PNG: " + reason(png.image);
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

bool write_png(const Texture& image, const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> bytes = encode_png(image, error);
    WriteFailure failure;
    if (bytes && replace_file(file, *bytes, failure)) return true;
    // The right side is built before the assignment, so an encoding error is kept behind the
    // prefix.
    error = "cannot write " + file.string() + ": " + (bytes ? failure.text : error);
    return false;
}

std::optional<Texture> read_png(const std::filesystem::path& file, std::string& error) {
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, file.c_str())) {
        error = "cannot read " + file.string() + ": " + reason(png.image);
        return std::nullopt;
    }
    // Replaces the file's own format between the two read calls: libpng converts to it, and
    // PNG_IMAGE_SIZE below counts four bytes a pixel.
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
    // No finishing read follows, so the destructor releases the open read; on failure `width` and
    // `height` stay untouched.
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, file.c_str())) {
        error = "cannot read " + file.string() + ": " + reason(png.image);
        return false;
    }
    width = static_cast<int>(png.image.width);
    height = static_cast<int>(png.image.height);
    return true;
}

}  // namespace engine::detail
