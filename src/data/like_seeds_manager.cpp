/*
 * Keeps the seeds in one stored text and parses the whole map again on each call, so no copy lives
 * between calls. Both changing methods read, edit a copy of the entries and write within one store
 * transaction. The map as it was read goes into the write beside the edited copy, because a
 * damaged text has to be set aside before it is replaced.
 */
#include "data/like_seeds_manager.h"

#include <algorithm>
#include <stdexcept>

#include "data/stored_text_map.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr const char* seeds_key = "like_seeds";

// Nothing means that the value fits; a text says why it does not and ends up among the logged
// faults.
std::optional<std::string> unfit_seed(const std::string& value) {
    try {
        (void)Draw_seed::from_hex(value);
        return std::nullopt;
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
}

// The stored seeds that read; what did not is logged.
Stored_text_map stored_seeds() {
    Stored_text_map seeds = Stored_text_map::read(seeds_key, unfit_seed);
    for (const std::string& fault : seeds.faults) engine::log(fault);
    return seeds;
}

}  // namespace

std::optional<Draw_seed> Like_seeds_manager::get_seed(const std::string& save_index) const {
    // The loop holds a reference into the returned temporary, which keeps the whole map alive
    // until the loop ends.
    for (const auto& [index, seed] : stored_seeds().entries) {
        if (index == save_index) return Draw_seed::from_hex(seed);
    }
    return std::nullopt;
}

void Like_seeds_manager::keep_seed(const std::string& save_index, const Draw_seed& seed) const {
    engine::store().transaction([&] {
        const Stored_text_map stored = stored_seeds();
        Stored_text_map::Entries seeds = stored.entries;
        const auto it =
            std::find_if(seeds.begin(), seeds.end(), [&](const auto& e) { return e.first == save_index; });
        if (it != seeds.end()) {
            it->second = seed.hex();
        } else {
            seeds.emplace_back(save_index, seed.hex());
        }
        Stored_text_map::write(seeds_key, stored, seeds);
    });
}

void Like_seeds_manager::forget_seed(const std::string& save_index) const {
    engine::store().transaction([&] {
        const Stored_text_map stored = stored_seeds();
        Stored_text_map::Entries seeds = stored.entries;
        const auto gone =
            std::remove_if(seeds.begin(), seeds.end(), [&](const auto& e) { return e.first == save_index; });
        // An index without an entry ends here with no write, so the stored text stays exactly as
        // it was.
        if (gone == seeds.end()) return;
        seeds.erase(gone, seeds.end());
        Stored_text_map::write(seeds_key, stored, seeds);
    });
}
