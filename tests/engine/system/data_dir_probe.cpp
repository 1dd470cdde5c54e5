// tarot-data-dir-probe: prints the data folder the engine finds by default and the per-user
// preference folder SDL names for the same environment, and exits 0 when they are the same folder.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/paths.h"

int main() {
    const std::filesystem::path ours = engine::data_dir();
    char* pref = SDL_GetPrefPath("Brontal", "Tarot");
    const std::string sdl = pref ? pref : std::string("(none: ") + SDL_GetError() + ")";
    SDL_free(pref);
    std::printf("data folder: %s\nSDL's preference folder: %s\n", ours.c_str(), sdl.c_str());
    if (ours.string() != sdl) {
        std::printf("they differ\n");
        return 1;
    }
    return 0;
}
