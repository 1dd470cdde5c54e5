// The run-time loader of engine/audio/mixer.h.
#include "engine/audio/mixer.h"


#include "engine/system/shared_library.h"

namespace engine::detail::mix {
namespace {

// Fills in every pointer; the reason when something is missing, else empty.
std::string load_all() {
    static SharedLibrary library;
    std::string error;
    if (!library.open("libSDL2_mixer-2.0.so.0", error)) return "cannot load SDL2_mixer: " + error;
    std::string missing;
#define TAROT_MIXER_FIND(name) library.find(#name, name, missing);
    TAROT_MIXER_FUNCTIONS(TAROT_MIXER_FIND)
#undef TAROT_MIXER_FIND
    return missing.empty() ? std::string() : "SDL2_mixer lacks " + missing;
}

}  // namespace

bool load(std::string& error) {
    static const std::string failure = load_all();  // once per process, thread-safe
    error = failure;
    return failure.empty();
}

}  // namespace engine::detail::mix
