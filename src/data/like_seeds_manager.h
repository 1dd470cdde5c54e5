// The seeds of the favourites: the key-value store key "like_seeds" holds one compact JSON object
// from a favourite's save index to its seed's 32 hex digits. The favourites themselves ("like_json")
// are kept as before; a favourite without an entry here simply has no seed to show.
//
// An entry whose value is no seed is left out (logged), and a text that is no JSON object reads as no
// seeds; the next write then first appends the stored text to "like_seeds_corrupt", so that nothing
// is lost (data/stored_text_map.h).
#pragma once

#include <optional>
#include <string>

#include "data/fair_draw.h"

class Like_seeds_manager {
  public:
    [[nodiscard]] std::optional<Draw_seed> get_seed(const std::string& save_index) const;
    // Adds or replaces the entry of `save_index`.
    void keep_seed(const std::string& save_index, const Draw_seed& seed) const;
    // Removes the entry of `save_index`, if there is one.
    void forget_seed(const std::string& save_index) const;
};
