// The runner's script parser on any text: a script either parses or fails with ScriptError naming
// the file and line; nothing else may escape.
#include "engine/host/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    try {
        (void)engine::detail::parse_script_text(fuzz::as_text(data, size), "fuzz.tarot");
    } catch (const engine::detail::ScriptError& e) {
        if (std::string_view(e.what()).rfind("fuzz.tarot:", 0) != 0)
            fuzz::broken("a script error does not start with the file and line");
    }
    return 0;
}
