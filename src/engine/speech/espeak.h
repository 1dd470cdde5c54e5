// espeak-ng's functions that speech synthesis calls, opened from its shared library at run time.
//
// The program does not link libespeak-ng: with its audio output it brings some thirty more
// libraries (PulseAudio, ALSA, libsndfile and theirs), which runs that never read a meaning aloud
// need not load. The speech worker loads it before its first synthesis. One list
// (TAROT_ESPEAK_FUNCTIONS) names each function; each becomes a pointer engine::detail::espeak::Name
// of the function's own type, filled in by load().
//
// Library: espeak-ng (dlopen of the file CMake names in TAROT_ESPEAK_NG_SONAME), its header.
#pragma once

#include <espeak-ng/speak_lib.h>

#include <string>

#include "engine/system/shared_library.h"

namespace engine::detail::espeak {

#define TAROT_ESPEAK_FUNCTIONS(X) \
    X(espeak_Initialize)          \
    X(espeak_SetSynthCallback)    \
    X(espeak_SetVoiceByName)      \
    X(espeak_Synth)               \
    X(espeak_Terminate)

TAROT_LATE_FUNCTIONS(TAROT_ESPEAK_FUNCTIONS)

// Opens the library and fills in every pointer, the first time it is called (from any thread);
// later calls give the first call's outcome. False, with `error`, when espeak-ng cannot be loaded.
[[nodiscard]] bool load(std::string& error);

}  // namespace engine::detail::espeak
