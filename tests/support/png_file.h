// Reading a PNG that a test had the program write, for tests of any layer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/png.h"
#include "platform/assets.h"

namespace test_support {

// The image as RGBA, top row first; nothing, with `error`, when it cannot be read.
[[nodiscard]] inline std::optional<engine::Texture> read_png(const std::filesystem::path& file, std::string& error) {
    return engine::detail::read_png(file, error);
}

}  // namespace test_support
