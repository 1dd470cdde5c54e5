// Reading a PNG that a test had the program write, and the pixels of an image, for tests of any layer.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/png.h"
#include "platform/assets.h"

namespace test_support {

// The image as RGBA, top row first; nothing, with `error`, when it cannot be read.
[[nodiscard]] inline std::optional<engine::Texture> read_png(const std::filesystem::path& file,
                                                             std::string& error) {
    return engine::detail::read_png(file, error);
}

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of the pixel in column `x` and row `y` (top row 0) of an RGBA image.
[[nodiscard]] inline Rgb pixel(const engine::Texture& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

}  // namespace test_support
