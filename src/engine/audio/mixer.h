// SDL2_mixer's functions that the audio device calls, opened from its shared library at run time.
//
// The program does not link SDL2_mixer: with its decoders and synthesisers it brings some fifteen
// more libraries, which runs without sound (headless ones, --help) need not load. The device's
// opening thread loads it. One list (TAROT_MIXER_FUNCTIONS) names each function; each becomes a
// pointer engine::detail::mix::Name of the function's own type, filled in by load().
//
// Library: SDL2_mixer (dlopen of the file CMake names in TAROT_SDL2_MIXER_SONAME), its header.
#pragma once

#include <SDL_mixer.h>

#include <string>

#include "engine/system/shared_library.h"

namespace engine::detail::mix {

#define TAROT_MIXER_FUNCTIONS(X) \
    X(Mix_Init)                  \
    X(Mix_Quit)                  \
    X(Mix_OpenAudio)             \
    X(Mix_CloseAudio)            \
    X(Mix_QuerySpec)             \
    X(Mix_AllocateChannels)      \
    X(Mix_LoadWAV)               \
    X(Mix_LoadWAV_RW)            \
    X(Mix_GetChunk)              \
    X(Mix_FreeChunk)             \
    X(Mix_GroupAvailable)        \
    X(Mix_Volume)                \
    X(Mix_PlayChannel)           \
    X(Mix_HaltChannel)           \
    X(Mix_Playing)

TAROT_LATE_FUNCTIONS(TAROT_MIXER_FUNCTIONS)

// Opens the library and fills in every pointer, the first time it is called (from any thread);
// later calls give the first call's outcome. False, with `error`, when SDL2_mixer cannot be loaded.
[[nodiscard]] bool load(std::string& error);

}  // namespace engine::detail::mix
