// PNG files of RGBA images (a Texture's pixels, top row first), through libpng's simplified API.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/assets.h"

namespace engine::detail {

// The image as the bytes of a PNG file (fast compression); nullopt, with `error`, when it has no
// pixels.
[[nodiscard]] std::optional<std::string> encode_png(const Texture& image, std::string& error);
// Writes the image to `file`, its folder made when missing, replacing a file or link of that name
// whole and never writing through a link (engine/system/new_file.h: replace_file). False, with
// `error` naming the file and the system's reason, on failure.
[[nodiscard]] bool write_png(const Texture& image, const std::filesystem::path& file, std::string& error);
// Reads a PNG of any colour type and depth as 8-bit RGBA. Nullopt, with `error`, on failure.
[[nodiscard]] std::optional<Texture> read_png(const std::filesystem::path& file, std::string& error);
// Reads only a PNG's header: its size in pixels. False, with `error`, when it is no readable PNG.
[[nodiscard]] bool read_png_size(const std::filesystem::path& file, int& width, int& height,
                                 std::string& error);

}  // namespace engine::detail
