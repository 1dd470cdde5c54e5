// The run-time loader of engine/audio/mixer.h.
#include "engine/audio/mixer.h"

namespace engine::detail::mix {

bool load(std::string& error) { return load_once<find_all>(TAROT_SDL2_MIXER_SONAME, "SDL2_mixer", error); }

}  // namespace engine::detail::mix
