// PNG files of RGBA images (a Texture's pixels, top row first), through SDL2_image.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets.h"

namespace engine::detail {

// Writes the image; its folder is made when missing. False, with `error` naming the file, on failure.
[[nodiscard]] bool write_png(const Texture& image, const std::filesystem::path& file, std::string& error);
// Reads a PNG (or any image SDL2_image knows) as RGBA. Nullopt, with `error`, on failure.
[[nodiscard]] std::optional<Texture> read_png(const std::filesystem::path& file, std::string& error);

}  // namespace engine::detail
