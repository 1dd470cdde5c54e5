/*
 * Loads the card name list and cuts a database text into records, leaving the text rules to
 * dbtext. Both parsing methods go through the same row reader, and the stricter one adds a search
 * for gaps before it converts the rows. Failures of the wrapped dbtext calls reach callers as
 * TarotDbError with the message unchanged.
 */
#include "data/get_tarot_db.h"

#include "dbtext/card_db_text.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"

namespace {

// Runs one of dbtext's rules, raising its failure as TarotDbError.
template <class Rule>
auto as_tarot_db_error(Rule rule) -> decltype(rule()) {
    // Other exception types pass through as they are.
    try {
        return rule();
    } catch (const dbtext::DbTextError& e) {
        throw TarotDbError(e.what());
    }
}

std::vector<dbtext::CardRow> rows_of(const std::vector<std::string>& card_list, std::string_view raw_db_txt) {
    return as_tarot_db_error([&] { return dbtext::read_rows(card_list, raw_db_txt); });
}

// Takes the rows by value so that each can be moved into its record; the order stays that of the
// name list.
std::vector<Tarot_dataset> as_records(std::vector<dbtext::CardRow> rows) {
    std::vector<Tarot_dataset> records;
    records.reserve(rows.size());
    for (dbtext::CardRow& row : rows) records.push_back(Tarot_dataset{std::move(row)});
    return records;
}

}  // namespace

std::vector<std::string> Get_tarotDB::get_card_namelist() const {
    const std::optional<std::string> text = engine::load_text_resource("card_name_list");
    if (!text) throw TarotDbError("card name list: the built-in resource text/card_name_list is missing");
    return get_card_namelist_from_text(*text);
}

std::vector<std::string> Get_tarotDB::get_card_namelist_from_text(std::string_view list_text) const {
    engine::log("in get_card_namelist");
    engine::log(list_text);
    // The entries are cut from this joined text, not from the text as loaded, so both are logged
    // for comparison.
    const std::string joined = dbtext::join_name_list(list_text);
    engine::log(joined);
    return as_tarot_db_error([&] { return dbtext::name_list_entries(joined); });
}

std::vector<Tarot_dataset> Get_tarotDB::get_tarotDataset(const std::vector<std::string>& card_list,
                                                         std::string_view raw_db_txt) const {
    return as_records(rows_of(card_list, raw_db_txt));
}

std::vector<Tarot_dataset> Get_tarotDB::get_complete_tarotDataset(const std::vector<std::string>& card_list,
                                                                  std::string_view raw_db_txt) const {
    std::vector<dbtext::CardRow> rows = rows_of(card_list, raw_db_txt);
    // The gap check needs the plain rows, so it has to run before as_records moves them away.
    if (const auto gap = dbtext::first_gap(card_list, rows)) throw TarotDbError(dbtext::describe(*gap));
    return as_records(std::move(rows));
}

Tarot_dataset Get_tarotDB::get_one_dataset(std::string_view part_raw_text) const {
    return Tarot_dataset{dbtext::read_row(part_raw_text)};
}

std::vector<Tarot_dataset> Get_tarotDB::get_saved_tarotDataset() const {
    // A missing saved text is not a separate case: it goes to the parser as an empty text. The
    // shorter check applies here, so a saved database with gaps is not refused for them.
    return get_tarotDataset(get_card_namelist(), engine::store().get_string("saved_card_raw_data", ""));
}

void Get_tarotDB::tarotDataset_print_forCheck(const std::vector<Tarot_dataset>& dataset) const {
    engine::log("////////////////////");
    for (const Tarot_dataset& record : dataset) engine::log(record.cardName + ": " + record.means_loveCouple);
}
