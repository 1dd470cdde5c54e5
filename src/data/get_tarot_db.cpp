/*
 * Turns the tab-separated card text into records, guided by a list of row headings.
 * get_tarotDataset cuts the text where each heading begins and hands every block to
 * get_one_dataset, which splits it into a heading and five meanings. The search only moves
 * forward, so list and text must have the same order. A heading that cannot be placed throws
 * TarotDbError, while missing cells come back empty.
 */
#include "data/get_tarot_db.h"

#include <cstdint>

#include "data/string_works.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"

namespace {

constexpr std::string_view upright_word = "정방향";
constexpr std::string_view reversed_word = "역방향";

// Text up to the next "@" of `cells` from `pos` on; `pos` moves past that "@".
std::string next_cell(std::string_view cells, std::size_t& pos) {
    // There must be an "@" at or after pos: otherwise pos would wrap from npos to 0 and reading
    // would restart at the first cell.
    const std::size_t at = cells.find('@', pos);
    std::string cell(cells.substr(pos, at - pos));
    pos = at + 1;
    return cell;
}

// Where the character just before byte `p` starts (UTF-8), so that a block drops one whole character.
std::size_t previous_char_start(std::string_view s, std::size_t p) {
    // Needs p above 0. For a two-byte character at bytes 3 and 4 and p = 5, byte 4 is a
    // continuation byte, so the loop steps back to 3.
    std::size_t start = p - 1;
    while (start > 0 && (static_cast<std::uint8_t>(s[start]) & 0xC0) == 0x80 && p - start < 4) --start;
    return start;
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::vector<std::string> Get_tarotDB::get_card_namelist() const {
    const std::optional<std::string> text = engine::load_text_resource("card_name_list");
    if (!text) throw TarotDbError("card name list: the built-in resource text/card_name_list is missing");
    return get_card_namelist_from_text(*text);
}

std::vector<std::string> Get_tarotDB::get_card_namelist_from_text(std::string_view list_text) const {
    engine::log("in get_card_namelist");
    engine::log(list_text);
    std::string joined = String_works::replace_all(list_text, "\n", "@");
    // Repeated because one pass over "@@@@" may leave "@@"; blank lines would otherwise become
    // empty pieces.
    for (int i = 0; i < 10; ++i) joined = String_works::replace_all(joined, "@@", "@");
    engine::log(joined);
    const auto pieces = String_works().get_divided_strs(joined, "@");
    if (!pieces) throw TarotDbError("card name list: no line feed in it; end every entry with a line feed");
    std::vector<std::string> entries;
    for (const std::string& piece : *pieces) {
        // Blank pieces are dropped, but the others stay untrimmed, and get_tarotDataset later
        // searches for them exactly as they are.
        if (!String_works::trim(piece).empty()) entries.push_back(piece);
    }
    return entries;
}

std::vector<Tarot_dataset> Get_tarotDB::get_tarotDataset(const std::vector<std::string>& card_list,
                                                         std::string_view raw_db_txt) const {
    if (card_list.empty()) throw TarotDbError("card database: the card name list is empty");
    // Anything before the first heading, such as a title row, is skipped.
    const std::size_t first = raw_db_txt.find(card_list[0]);
    if (first == std::string_view::npos) {
        throw TarotDbError("card database: the first entry " + in_quotes(card_list[0]) +
                           " of the name list is not in the text");
    }
    std::string_view rest = raw_db_txt.substr(first);
    std::vector<Tarot_dataset> records;
    records.reserve(card_list.size());
    for (std::size_t i = 0; i < card_list.size(); ++i) {
        // The last entry has no follower, so its block is all the remaining text and no character
        // is cut from its end.
        if (i + 1 == card_list.size()) {
            records.push_back(get_one_dataset(rest));
            break;
        }
        // rest begins with entry i, and the first occurrence of the next heading ends the block,
        // so a heading must not appear inside the meanings before its own row. Position 0 means
        // the next heading equals entry i or is its beginning.
        const std::size_t p = rest.find(card_list[i + 1]);
        if (p == std::string_view::npos || p == 0) {
            throw TarotDbError("card database: entry " + std::to_string(i + 1) + " " +
                               in_quotes(card_list[i + 1]) +
                               (p == 0 ? " starts right where entry " : " is not found after entry ") +
                               std::to_string(i) + " " + in_quotes(card_list[i]) +
                               (p == 0 ? " starts; entries must differ and begin their own rows" : ""));
        }
        // Drops the character before the next heading, normally the line feed, which would
        // otherwise end up in the last meaning.
        records.push_back(get_one_dataset(rest.substr(0, previous_char_start(rest, p))));
        rest.remove_prefix(p);
    }
    return records;
}

Tarot_dataset Get_tarotDB::get_one_dataset(std::string_view part_raw_text) const {
    // An "@" in the text separates cells just as a tab does. The seven added ones cover the six
    // reads below even for a bare heading: "X", tab, "A" gives means_loveSingle "A" and four empty
    // meanings.
    const std::string cells = String_works::replace_all(part_raw_text, "\t", "@") + "@@@@@@@";
    std::size_t pos = 0;
    std::string header = next_cell(cells, pos);
    header = String_works::replace_all(String_works::replace_all(header, "(", ""), ")", "");
    Tarot_dataset record;
    // Must be read before the words are removed below. A heading with neither word counts as
    // reversed.
    record.is_forward = header.find(upright_word) != std::string::npos;
    // Trimmed before the orientation word goes, so "X (정방향)" yields "X " with its blank; callers
    // that compare names must trim again, as Fair_draw::deck_card_names does.
    std::string name(String_works::trim(header));
    name = String_works::replace_all(String_works::replace_all(name, upright_word, ""), reversed_word, "");
    record.cardName = std::move(name);
    record.means_loveSingle = next_cell(cells, pos);
    record.means_loveCouple = next_cell(cells, pos);
    record.means_wealth = next_cell(cells, pos);
    record.means_today = next_cell(cells, pos);
    record.means_month = next_cell(cells, pos);
    return record;
}

std::vector<Tarot_dataset> Get_tarotDB::get_saved_tarotDataset() const {
    // With nothing stored the text is "", the first heading is not found and TarotDbError is
    // thrown.
    return get_tarotDataset(get_card_namelist(), engine::store().get_string("saved_card_raw_data", ""));
}

void Get_tarotDB::tarotDataset_print_forCheck(const std::vector<Tarot_dataset>& dataset) const {
    engine::log("////////////////////");
    for (const Tarot_dataset& record : dataset) engine::log(record.cardName + ": " + record.means_loveCouple);
}
