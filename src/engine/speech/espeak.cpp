// The run-time loader of engine/speech/espeak.h.
#include "engine/speech/espeak.h"

#include "engine/system/shared_library.h"

namespace engine::detail::espeak {
namespace {

// Fills in every pointer; the reason when something is missing, else empty.
std::string load_all() {
    static SharedLibrary library;
    std::string error;
    if (!library.open("libespeak-ng.so.1", error)) return "cannot load espeak-ng: " + error;
    std::string missing;
#define TAROT_ESPEAK_FIND(name) library.find(#name, name, missing);
    TAROT_ESPEAK_FUNCTIONS(TAROT_ESPEAK_FIND)
#undef TAROT_ESPEAK_FIND
    return missing.empty() ? std::string() : "espeak-ng lacks " + missing;
}

}  // namespace

bool load(std::string& error) {
    static const std::string failure = load_all();  // once per process, thread-safe
    error = failure;
    return failure.empty();
}

}  // namespace engine::detail::espeak
