// engine/audio/mixer.h in a browser: a page cannot open a shared library, so SDL2_mixer is linked
// in and its functions are taken as they are.
#include "engine/audio/mixer.h"

namespace engine::detail::mix {

bool load(std::string&) {
#define TAROT_MIXER_TAKE(name) name = &::name;
    TAROT_MIXER_FUNCTIONS(TAROT_MIXER_TAKE)
#undef TAROT_MIXER_TAKE
    return true;
}

}  // namespace engine::detail::mix
