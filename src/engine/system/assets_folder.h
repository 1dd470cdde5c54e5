// Where a program finds assets/ by itself, when set_assets_dir and TAROT_ASSETS name none.
#pragma once

#include <filesystem>

namespace engine::detail {

// The assets folder of a program in `program_dir`: the installation's share/tarot (TAROT_INSTALLED_ASSETS
// from the program's folder, ../share/tarot for bin/), else the link `assets` that a build folder keeps
// beside its programs (to the source tree's assets/). Throws FileError naming both when neither is a
// folder.
[[nodiscard]] std::filesystem::path assets_dir_beside(const std::filesystem::path& program_dir);

}  // namespace engine::detail
