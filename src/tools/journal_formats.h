// The journal's rows as tarot-db journal prints them: a text for people, RFC 4180 CSV and JSON.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarot_db {

struct Journal_row {
    std::string saved_at, category, card, orientation, note;
};

// The column names of the CSV header and the members of the JSON items, in column order.
inline const std::vector<std::string> journal_columns = {"saved_at", "category", "card", "orientation",
                                                         "note"};

// The text with every control character but the line feed written as an escape, so that none
// reaches a terminal: C0 and DEL as \xNN, C1 (U+0080 to U+009F) as \u00NN.
[[nodiscard]] std::string printable(std::string_view text);

// One line a row, the note's lines after it, indented (CRLF as LF), "no favourites" for none; every
// field printable.
[[nodiscard]] std::string journal_text(const std::vector<Journal_row>& rows);

// RFC 4180: a header row, CRLF line ends, a field quoted (quotes doubled) when it holds a comma, a
// quote, a CR or a LF. A field that starts with "=", "+", "-", "@", a tab or a CR gets a leading
// apostrophe, so that no spreadsheet runs it as a formula; nothing else is changed.
[[nodiscard]] std::string journal_csv(const std::vector<Journal_row>& rows);

// An array of objects with the members of journal_columns, exact, on one line.
[[nodiscard]] std::string journal_json(const std::vector<Journal_row>& rows);

}  // namespace tarot_db
