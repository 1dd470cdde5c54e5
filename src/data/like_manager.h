// Favourites: saved readings kept in the key-value store under "like_json" as the compact JSON
// text {"like_arraylist":[...]} of save indexes, oldest first. A save index is
// "<file time>@<category number>@<card name>@True|False".
//
// Values this app never writes are handled without a crash: a "like_json" that does not parse or
// lacks "like_arraylist" reads as no favourites (logged); a save index that does not decode is
// left out of the loaded list (logged); a save onto such a text first keeps the old text under
// "like_json_corrupt", so nothing is lost; a delete leaves such a text alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

struct LikeArraylist {
    std::vector<std::string> like_arraylist;

    // Throws engine::JsonError when `root` is not an object whose "like_arraylist" holds strings.
    [[nodiscard]] static LikeArraylist from_json(const engine::Json& root);
    [[nodiscard]] engine::Json to_json() const;
};

// One favourite decoded for display.
struct One_like_infos {
    std::string saving_index;
    std::string cardseen_date_str;  // local date "2019.3.7", no leading zeros
    std::string showing_title;      // "<category title> - <card name>"
    std::string card_name;
    bool is_forward = false;
    std::int64_t saving_fileTime = 0;  // field 0, the moment of the save
    int category_index = 0;            // field 1

    // Fills the other fields from saving_index. Throws std::invalid_argument naming the index when
    // it has fewer than four fields, a moment that is not a file time in digits (no sign, at most
    // the largest 64-bit value) or a category that is not a whole number.
    void make_data_from_index();
};

// The title of a category number ("오늘의 운세" for 3); the empty text for a number outside 0 to 4.
[[nodiscard]] std::string like_category_title(int category_index);

class LikeManager {
  public:
    struct Read_likes {
        std::vector<One_like_infos> likes;    // those that decode, in store order
        std::vector<std::string> unreadable;  // what did not: the whole text or single save indexes
    };

    // Every favourite that decodes, and what did not (one line each, not logged).
    [[nodiscard]] Read_likes read_like_cards() const;
    // In store order; nothing when there are no favourites (or none that decodes). What does not
    // decode is logged.
    [[nodiscard]] std::optional<std::vector<One_like_infos>> load_like_cards() const;
    // Appends a favourite and returns its save index.
    std::string save_like_card(std::int64_t current_fileTime, int category_index,
                               const std::string& card_name, bool is_forward) const;
    // Removes the first favourite whose save index equals `index_str`, and its note (data/
    // like_notes_manager.h) when no other favourite has the same index.
    void delete_like_card(const std::string& index_str) const;
    // Field 2 of a save index; the empty text (logged) when it has no such field.
    [[nodiscard]] std::string get_cardName_from_saveIndex(const std::string& index_str) const;
    // Whether field 3 equals "True"; false when it has no such field.
    [[nodiscard]] bool get_forward_from_saveIndex(const std::string& index_str) const;
};
