// Engine internals of the asset cache.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/error.h"

namespace engine::detail {

class AssetError : public Error {
public:
    using Error::Error;
};

// The file of an asset path relative to assets/; throws AssetError for absolute paths and "..".
[[nodiscard]] std::filesystem::path asset_file(std::string_view path, std::string_view kind);
// Forgets every cached asset and template (engine shutdown).
void clear_asset_caches();

}  // namespace engine::detail
