// Assets and data folders. The data folder defaults to SDL's per-user preference folder.
#include "platform/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace engine {
namespace {

struct Folder {
    std::filesystem::path path;
    bool resolved = false;
    bool created = false;
};

Folder& assets_folder() {
    static Folder f;
    return f;
}

Folder& data_folder() {
    static Folder f;
    return f;
}

std::filesystem::path default_assets_dir() {
    if (const char* env = std::getenv("TAROT_ASSETS"); env && *env) return env;
    return TAROT_SOURCE_ASSETS;
}

std::filesystem::path default_data_dir() {
    if (const char* env = std::getenv("TAROT_DATA_DIR"); env && *env) return env;
    char* pref = SDL_GetPrefPath("Brontal", "Tarot");
    if (!pref) {
        throw FileError(std::string("data folder: the per-user preference folder is not available (") +
                        SDL_GetError() + "); pass --data-dir FOLDER");
    }
    std::filesystem::path path = pref;
    SDL_free(pref);
    return path;
}

}  // namespace

const std::filesystem::path& assets_dir() {
    Folder& f = assets_folder();
    if (!f.resolved) {
        f.path = default_assets_dir();
        f.resolved = true;
    }
    return f.path;
}

void set_assets_dir(std::filesystem::path dir) { assets_folder() = {std::move(dir), true, true}; }

const std::filesystem::path& data_dir() {
    Folder& f = data_folder();
    if (!f.resolved) {
        f.path = default_data_dir();
        f.resolved = true;
    }
    if (!f.created) {
        std::error_code ec;
        std::filesystem::create_directories(f.path, ec);
        if (ec) throw FileError("data folder " + f.path.string() + ": cannot create it: " + ec.message());
        f.created = true;
    }
    return f.path;
}

void set_data_dir(std::filesystem::path dir) { data_folder() = {std::move(dir), true, false}; }

}  // namespace engine
