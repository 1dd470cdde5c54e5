// The run-time loader of engine/speech/espeak.h.
#include "engine/speech/espeak.h"

namespace engine::detail::espeak {

bool load(std::string& error) { return load_once<find_all>(TAROT_ESPEAK_NG_SONAME, "espeak-ng", error); }

}  // namespace engine::detail::espeak
