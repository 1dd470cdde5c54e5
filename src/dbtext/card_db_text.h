// The card database's text rules, with no engine under them: the entries of a name list, the cut of
// a database text into one block per entry, the row each block gives, and what a complete database
// holds. The app's parser (data/get_tarot_db.h) and the card server's upload check
// (server/upload_check.h) both follow them.
//
// A database is complete when every card named by the list has an upright and a reversed row, each
// with five meaning cells that are not empty (white space only counts as empty): the rows that a
// reading and the card library look up, by the card's trimmed name and orientation.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dbtext {

// A name list or a database text that does not parse, or a database that is not complete.
class DbTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One block of a database text: the card name and orientation of its header cell, and its five
// meaning cells as they stand.
struct CardRow {
    std::string cardName;
    bool is_forward = false;  // true: upright
    std::string means_loveSingle;
    std::string means_loveCouple;
    std::string means_wealth;
    std::string means_today;
    std::string means_month;

    friend bool operator==(const CardRow&, const CardRow&) = default;
};

// The list text with every line feed made "@", then runs of up to 1024 "@" made one.
[[nodiscard]] std::string join_name_list(std::string_view list_text);
// The "@"-separated pieces of a joined list that are not blank, in order and not trimmed again.
// Throws DbTextError when it has no "@" (the list had no line feed).
[[nodiscard]] std::vector<std::string> name_list_entries(std::string_view joined_list);

// One row per entry of `card_list`, or DbTextError as a whole: an empty list, a text without entry
// 0, an entry not found after the one before it, or found right at its start.
[[nodiscard]] std::vector<CardRow> read_rows(const std::vector<std::string>& card_list,
                                             std::string_view raw_db_txt);
// The row of one block; never fails.
[[nodiscard]] CardRow read_row(std::string_view block);

// Where a database falls short of complete.
struct Gap {
    std::string cardName;  // trimmed, as the name list gives it
    bool is_forward = false;
    int cell = 0;  // 0: the card has no row in this orientation; 1 to 5: that meaning cell is empty
};

// The first gap of `rows` (read with `card_list`): the cards in the order the list first names
// them, upright before reversed, cells in order. Nothing when the database is complete.
[[nodiscard]] std::optional<Gap> first_gap(const std::vector<std::string>& card_list,
                                           const std::vector<CardRow>& rows);
// The gap in words, naming the card, the orientation and the cell.
[[nodiscard]] std::string describe(const Gap& gap);

}  // namespace dbtext
