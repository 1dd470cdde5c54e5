/*
 * Keeps the seed of each favourite in one JSON object under the save index. Every operation starts
 * from stored_seeds, which reads and checks the whole object and gives an empty one when it can't
 * be used. The two writing methods do this inside a transaction and then store the whole object
 * again.
 */
#include "data/like_seeds_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr const char* seeds_key = "like_seeds";
constexpr const char* corrupt_key = "like_seeds_corrupt";

// The stored object; an empty one when there is none or it does not read as one.
engine::Json::Object stored_seeds(bool keep_unreadable) {
    if (!engine::store().has_key(seeds_key)) return {};
    const std::string text = engine::store().get_string(seeds_key, "");
    try {
        engine::Json root = engine::Json::parse(text);
        // The result is dropped because only the check matters: one seed that makes from_hex throw
        // causes the whole object to read as none.
        for (const auto& [index, seed] : root.as_object()) (void)Draw_seed::from_hex(seed.as_string());
        return root.as_object();
    } catch (const std::exception& e) {
        engine::log(std::string("like_seeds: the stored text is not an object of seeds (") + e.what() +
                    "); read as none");
        if (keep_unreadable) engine::store().set_string(corrupt_key, text);
        return {};
    }
}

void store_seeds(engine::Json::Object seeds) {
    engine::store().set_string(seeds_key, engine::Json(std::move(seeds)).dump());
}

}  // namespace

std::optional<Draw_seed> Like_seeds_manager::get_seed(const std::string& save_index) const {
    for (const auto& [index, seed] : stored_seeds(false)) {
        if (index == save_index) return Draw_seed::from_hex(seed.as_string());
    }
    return std::nullopt;
}

void Like_seeds_manager::keep_seed(const std::string& save_index, const Draw_seed& seed) const {
    engine::store().transaction([&] {
        // Passing true keeps an unreadable text in the same transaction that replaces it.
        engine::Json root(stored_seeds(true));
        root.set(save_index, seed.hex());
        store_seeds(root.as_object());
    });
}

void Like_seeds_manager::forget_seed(const std::string& save_index) const {
    engine::store().transaction([&] {
        engine::Json::Object seeds = stored_seeds(false);
        const auto gone = std::remove_if(seeds.begin(), seeds.end(), [&](const auto& m) { return m.first == save_index; });
        // Leaves without writing. An unreadable text reads as empty, so it also ends here and
        // stays in place.
        if (gone == seeds.end()) return;
        seeds.erase(gone, seeds.end());
        store_seeds(std::move(seeds));
    });
}
