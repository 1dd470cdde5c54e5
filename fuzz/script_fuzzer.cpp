// The runner's script parser on any text: a script either parses, every number in it finite and
// within the ranges a run can take, or fails with ScriptError naming the file and line; nothing
// else may escape.
#include <cmath>

#include "engine/host/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    try {
        for (const engine::detail::ScriptLine& line :
             engine::detail::parse_script_text(fuzz::as_text(data, size), "fuzz.tarot")) {
            for (const double n : line.numbers)
                if (!std::isfinite(n) || std::abs(n) > 1e6)
                    fuzz::broken("a script number out of range passed");
        }
    } catch (const engine::detail::ScriptError& e) {
        if (std::string_view(e.what()).rfind("fuzz.tarot:", 0) != 0)
            fuzz::broken("a script error does not start with the file and line");
    }
    return 0;
}
