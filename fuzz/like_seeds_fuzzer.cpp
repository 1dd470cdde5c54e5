// The favourites' seeds on any stored "like_seeds" text: a look-up never fails and gives a member's
// seed exactly when its value is a seed's 32 hex digits; a seed kept afterwards reads back, every
// seed that read before still reads the same, the stored text is kept under "like_seeds_corrupt"
// exactly when something of it did not read, and forgetting removes the seed.
#include <stdexcept>

#include "data/like_seeds_manager.h"
#include "fuzz_support.h"
#include "platform/paths.h"
#include "platform/store.h"

namespace {

const std::string index = "131964246000000000@3@죽음@False";
const Draw_seed seed = Draw_seed::from_hex("000000000000000dc000000000000000");

// The member's seed, when its value is one.
std::optional<Draw_seed> seed_of(const engine::Json& value) {
    if (!value.is_string()) return std::nullopt;
    try {
        return Draw_seed::from_hex(value.as_string());
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    engine::set_data_dir(fuzz::scratch_dir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(fuzz::as_text(data, size));
    engine::KeyValueStore& store = engine::store();
    store.set_string("like_seeds", text);
    store.set_string("like_seeds_corrupt", "");
    const Like_seeds_manager seeds;

    const auto members = fuzz::json_object(text);
    bool read_in_full = text == "nothing" || members.has_value();
    for (const auto& [saved, value] : members.value_or(engine::Json::Object{})) {
        const std::optional<Draw_seed> expected = seed_of(value);
        if (seeds.get_seed(saved) != expected)
            fuzz::broken("a member's seed reads otherwise than it is written");
        read_in_full = read_in_full && expected.has_value();
    }

    seeds.keep_seed(index, seed);
    if (seeds.get_seed(index) != seed) fuzz::broken("a seed kept does not read back");
    for (const auto& [saved, value] : members.value_or(engine::Json::Object{})) {
        if (saved != index && seeds.get_seed(saved) != seed_of(value))
            fuzz::broken("a save loses a seed that read");
    }
    if (store.get_string("like_seeds_corrupt", "") != (read_in_full ? "" : text))
        fuzz::broken("the text kept aside is not the stored one, or a text that read in full was kept");

    seeds.forget_seed(index);
    if (seeds.get_seed(index)) fuzz::broken("a forgotten seed is still there");
    return 0;
}
