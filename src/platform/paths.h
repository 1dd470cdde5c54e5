// Where the programs find their assets and keep their data, and where the user keeps pictures.
#pragma once

#include <filesystem>

namespace engine {

// assets/: env TAROT_ASSETS, else share/tarot of the installation the program runs from
// (../share/tarot from its folder), else the `assets` link beside the programs of a build folder.
// Throws FileError naming the places tried when none is a folder.
[[nodiscard]] const std::filesystem::path& assets_dir();
void set_assets_dir(std::filesystem::path dir);

// The data folder (store, log, screenshots): set by --data-dir, else env TAROT_DATA_DIR, else
// Brontal/Tarot/ in the per-user data folder ($XDG_DATA_HOME, else ~/.local/share). Created on
// demand; throws FileError when it cannot be.
[[nodiscard]] const std::filesystem::path& data_dir();
void set_data_dir(std::filesystem::path dir);
// Whether the data folder was given to this run (--data-dir, TAROT_DATA_DIR), as automation does.
[[nodiscard]] bool data_dir_chosen();

// The user's pictures folder: $XDG_PICTURES_DIR, else the folder `xdg-user-dir PICTURES` names
// (unless it names the home folder, its answer when none is set), else ~/Pictures. Not made here.
[[nodiscard]] std::filesystem::path user_pictures_dir();

}  // namespace engine
