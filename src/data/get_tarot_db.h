// The card database parser. The database is a tab-separated text with one row per card and
// orientation; the built-in name list "card_name_list" gives one locating text per row, in row
// order, and the text is cut at the first occurrence of each entry in turn. The text rules
// themselves are dbtext's (dbtext/card_db_text.h), which the card server shares; this class loads
// the list, logs, and raises their failures as TarotDbError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/tarot_dataset.h"
#include "platform/error.h"

// A name list or a database text that does not parse.
class TarotDbError : public engine::Error {
  public:
    using engine::Error::Error;
};

class Get_tarotDB {
  public:
    // The entries of the built-in resource "card_name_list". Throws TarotDbError when the resource
    // is missing or holds no line feed.
    [[nodiscard]] std::vector<std::string> get_card_namelist() const;
    // The same for a name list given as text (the tool's --names file).
    [[nodiscard]] std::vector<std::string> get_card_namelist_from_text(std::string_view list_text) const;

    // One record per entry of `card_list`, or TarotDbError as a whole: an empty list, a text
    // without entry 0, an entry not found after the one before it, or found right at its start.
    [[nodiscard]] std::vector<Tarot_dataset> get_tarotDataset(const std::vector<std::string>& card_list,
                                                              std::string_view raw_db_txt) const;
    // The same for a database that must be complete (checked, published, uploaded or downloaded):
    // TarotDbError also when a card of `card_list` lacks its upright or reversed row, or one of the
    // row's five meanings is empty, naming the first such card, orientation and cell.
    [[nodiscard]] std::vector<Tarot_dataset> get_complete_tarotDataset(
        const std::vector<std::string>& card_list, std::string_view raw_db_txt) const;
    // The record of one block; never fails.
    [[nodiscard]] Tarot_dataset get_one_dataset(std::string_view part_raw_text) const;
    // The text stored under "saved_card_raw_data" (empty when missing), parsed with the name list.
    [[nodiscard]] std::vector<Tarot_dataset> get_saved_tarotDataset() const;
    // Writes the records to the debug log: a line of twenty slashes, then "name: couple meaning".
    void tarotDataset_print_forCheck(const std::vector<Tarot_dataset>& dataset) const;
};
