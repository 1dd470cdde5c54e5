/*
 * Turns a card name list and a raw database text into rows and checks that they cover each listed
 * card. The list goes through join_name_list and name_list_entries; read_rows then uses the
 * entries as markers to cut the text into blocks, and read_row splits each block into cells.
 * first_gap compares the finished rows with the same list, and describe puts its result into
 * words. Tabs and line feeds are turned into "@", which is the one separator the cell and list
 * splitting knows.
 */
#include "dbtext/card_db_text.h"

#include <algorithm>
#include <cstdint>

#include "dbtext/string_works.h"

namespace dbtext {

namespace {

constexpr std::string_view upright_word = "정방향";
constexpr std::string_view reversed_word = "역방향";

// Text up to the next "@" of `cells` from `pos` on; `pos` moves past that "@".
std::string next_cell(std::string_view cells, std::size_t& pos) {
    // An "@" must still lie ahead: without one, `pos` would wrap round to 0 and the next call
    // would read from the start again. read_row's padding ensures this.
    const std::size_t at = cells.find('@', pos);
    std::string cell(cells.substr(pos, at - pos));
    pos = at + 1;
    return cell;
}

// Where the character just before byte `p` starts (UTF-8), so that a block drops one whole character.
std::size_t previous_char_start(std::string_view s, std::size_t p) {
    // `p` must be above 0, which read_rows checks first. For a three-byte character in bytes 7 to
    // 9 and `p` 10, the loop steps from 9 over the continuation bytes and stops at 7.
    std::size_t start = p - 1;
    while (start > 0 && (static_cast<std::uint8_t>(s[start]) & 0xC0) == 0x80 && p - start < 4) --start;
    return start;
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

struct Meaning {
    std::string CardRow::*cell;
    const char* field;
    const char* category;
};

// The order is that of the cells in a row, with single before couple, unlike in
// Statics::CARD_CATEGORY. read_row fills the cells in this order, and Gap::cell minus 1 is the
// index here.
constexpr Meaning meanings[] = {
    {&CardRow::means_loveSingle, "means_loveSingle", "love for someone single"},
    {&CardRow::means_loveCouple, "means_loveCouple", "love for a couple"},
    {&CardRow::means_wealth, "means_wealth", "job and money"},
    {&CardRow::means_today, "means_today", "today's fortune"},
    {&CardRow::means_month, "means_month", "this month's fortune"},
};

// The row a lookup of the card in this orientation finds: the first with that trimmed name.
const CardRow* looked_up(const std::vector<CardRow>& rows, std::string_view name, bool is_forward) {
    // `name` must come in trimmed, as only the row's side is trimmed here.
    for (const CardRow& row : rows)
        if (row.is_forward == is_forward && String_works::trim(row.cardName) == name) return &row;
    return nullptr;
}

std::string orientation(bool is_forward) {
    return is_forward ? "upright (" + std::string(upright_word) + ")"
                      : "reversed (" + std::string(reversed_word) + ")";
}

}  // namespace

std::string join_name_list(std::string_view list_text) {
    std::string joined = String_works::replace_all(list_text, "\n", "@");
    // replace_all does not look again at what it has inserted, so one pass only halves a run,
    // rounding up: five "@" become 3, then 2, then 1. Ten passes bring 1024 down to one.
    for (int i = 0; i < 10; ++i) joined = String_works::replace_all(joined, "@@", "@");
    return joined;
}

std::vector<std::string> name_list_entries(std::string_view joined_list) {
    const auto pieces = String_works().get_divided_strs(joined_list, "@");
    if (!pieces) throw DbTextError("card name list: no line feed in it; end every entry with a line feed");
    std::vector<std::string> entries;
    for (const std::string& piece : *pieces) {
        // A list that ends with a line feed gives a blank last piece: "A@B@" yields A and B. White
        // space before an "@" stays in the entry, and read_rows searches for it exactly.
        if (!String_works::trim(piece).empty()) entries.push_back(piece);
    }
    return entries;
}

std::vector<CardRow> read_rows(const std::vector<std::string>& card_list, std::string_view raw_db_txt) {
    if (card_list.empty()) throw DbTextError("card database: the card name list is empty");
    const std::size_t first = raw_db_txt.find(card_list[0]);
    if (first == std::string_view::npos) {
        throw DbTextError("card database: the first entry " + in_quotes(card_list[0]) +
                          " of the name list is not in the text");
    }
    // Whatever stands before the first entry, such as a heading, is ignored.
    std::string_view rest = raw_db_txt.substr(first);
    std::vector<CardRow> rows;
    rows.reserve(card_list.size());
    for (std::size_t i = 0; i < card_list.size(); ++i) {
        if (i + 1 == card_list.size()) {
            // The last block has no following entry to end it, so it runs to the end of the text.
            rows.push_back(read_row(rest));
            break;
        }
        // The search starts at the current entry, so the database must hold its rows in list
        // order. A hit at 0 means that the next entry equals the current one or is the beginning
        // of it.
        const std::size_t p = rest.find(card_list[i + 1]);
        if (p == std::string_view::npos || p == 0) {
            throw DbTextError("card database: entry " + std::to_string(i + 1) + " " +
                              in_quotes(card_list[i + 1]) +
                              (p == 0 ? " starts right where entry " : " is not found after entry ") +
                              std::to_string(i) + " " + in_quotes(card_list[i]) +
                              (p == 0 ? " starts; entries must differ and begin their own rows" : ""));
        }
        // The character just before the next entry separates the rows, a line feed for instance,
        // and must not end up in the last meaning.
        rows.push_back(read_row(rest.substr(0, previous_char_start(rest, p))));
        rest.remove_prefix(p);
    }
    return rows;
}

CardRow read_row(std::string_view block) {
    // Six cells are read below, so seven added "@" guarantee an end for each, even in an empty
    // block; missing cells come out empty. Cells after the sixth are ignored.
    const std::string cells = String_works::replace_all(block, "\t", "@") + "@@@@@@@";
    std::size_t pos = 0;
    std::string header = next_cell(cells, pos);
    header = String_works::replace_all(String_works::replace_all(header, "(", ""), ")", "");
    CardRow row;
    // A header with neither word counts as reversed.
    row.is_forward = header.find(upright_word) != std::string::npos;
    // Trimming comes before the orientation word is removed, so "Sun (정방향)" gives "Sun " with its
    // space. Lookups therefore trim cardName again.
    std::string name(String_works::trim(header));
    name = String_works::replace_all(String_works::replace_all(name, upright_word, ""), reversed_word, "");
    row.cardName = std::move(name);
    for (const Meaning& m : meanings) row.*m.cell = next_cell(cells, pos);
    return row;
}

std::optional<Gap> first_gap(const std::vector<std::string>& card_list, const std::vector<CardRow>& rows) {
    std::vector<std::string> checked;
    for (const std::string& entry : card_list) {
        // An entry is itself a header cell, so read_row strips its brackets and orientation word.
        // The upright and reversed entries of a card then give one name, and the second is
        // skipped.
        std::string name(String_works::trim(read_row(entry).cardName));
        if (std::find(checked.begin(), checked.end(), name) != checked.end()) continue;
        for (const bool is_forward : {true, false}) {
            // Only the first matching row counts, as in a real lookup, so a complete duplicate
            // further down does not fill a gap.
            const CardRow* row = looked_up(rows, name, is_forward);
            if (!row) return Gap{name, is_forward, 0};
            for (int cell = 1; cell <= 5; ++cell)
                if (String_works::trim((*row).*meanings[cell - 1].cell).empty())
                    return Gap{name, is_forward, cell};
        }
        checked.push_back(std::move(name));
    }
    return std::nullopt;
}

std::string describe(const Gap& gap) {
    const std::string card =
        "card database: incomplete: card " + in_quotes(gap.cardName) + " " + orientation(gap.is_forward);
    // Must come before the table is indexed, since cell 0 would give index -1. Cell 3 gives
    // meanings[2], job and money.
    if (gap.cell == 0)
        return card + " has no row; every card of the name list needs an upright and a reversed row";
    const Meaning& m = meanings[gap.cell - 1];
    return card + ": meaning cell " + std::to_string(gap.cell) + " (" + m.category + ", " + m.field +
           ") is empty; every row needs five meanings";
}

}  // namespace dbtext
