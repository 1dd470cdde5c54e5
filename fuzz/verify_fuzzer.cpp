// The seed and commitment that `tarot-db verify` reads: a seed is taken exactly when it is 32
// hexadecimal digits and a commitment exactly when it is 16, in either case; what is taken is
// written back as the same digits in lower case, and a seed taken reads its own commitment.
#include <stdexcept>

#include "data/fair_draw.h"
#include "fuzz_support.h"

namespace {

bool all_hex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    try {
        const Draw_seed seed = Draw_seed::from_hex(text);
        if (text.size() != 32 || !all_hex(text)) fuzz::broken("a seed taken that is not 32 hex digits");
        if (seed.hex() != lower(text)) fuzz::broken("a seed is written back otherwise");
        if (Draw_seed::from_hex(seed.hex()) != seed) fuzz::broken("a seed written back reads otherwise");
        if (Draw_seed::commitment_from_hex(seed.commitment()) != seed.commitment())
            fuzz::broken("a seed's own commitment is not taken as it is");
    } catch (const std::invalid_argument&) {
        if (text.size() == 32 && all_hex(text)) fuzz::broken("32 hex digits refused as a seed");
    }
    try {
        if (Draw_seed::commitment_from_hex(text) != lower(text))
            fuzz::broken("a commitment is taken otherwise");
        if (text.size() != 16 || !all_hex(text)) fuzz::broken("a commitment taken that is not 16 hex digits");
    } catch (const std::invalid_argument&) {
        if (text.size() == 16 && all_hex(text)) fuzz::broken("16 hex digits refused as a commitment");
    }
    return 0;
}
