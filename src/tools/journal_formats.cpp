/*
 * Turns journal rows into text, CSV or JSON, each returned as one string. CSV and JSON both take
 * their values from fields_of and pair them with journal_columns by position, so the two orders
 * must stay the same. The text form instead passes each value through printable(), so that control
 * characters in a note do not act on the terminal.
 */
#include "tools/journal_formats.h"

#include <cstdio>

#include "platform/json.h"
#include "platform/utf8.h"

namespace tarot_db {
namespace {

// A CSV field: an apostrophe before a formula start, then quoted, quotes doubled, when it holds a
// comma, a quote, a CR or a LF.
std::string csv_field(const std::string& s) {
    // The apostrophe is added before quoting, so it ends up inside the quotes: =A,"b" becomes
    // "'=A,""b""".
    const std::string field =
        !s.empty() && std::string_view("=+-@\t\r").find(s[0]) != std::string_view::npos ? "'" + s : s;
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::vector<std::string> fields_of(const Journal_row& r) {
    return {r.saved_at, r.category, r.card, r.orientation, r.note};
}

std::string csv_line(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + csv_field(fields[i]);
    return line + "\r\n";
}

}  // namespace

// Ill-formed UTF-8 is repaired first, so that no lone byte of 0x80 to 0x9F, which some terminals
// take for a C1 control, gets through either.
std::string printable(std::string_view raw) {
    const std::string text = engine::to_valid_utf8(raw);
    std::string out;
    char escape[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // LF passes unchanged, so a caller that needs a single line must split first, as
        // journal_text does with notes.
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(text[++i]));
            out += escape;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string journal_text(const std::vector<Journal_row>& rows) {
    if (rows.empty()) return "no favourites\n";
    std::string out;
    for (const Journal_row& r : rows) {
        out += printable(r.saved_at) + "  " + printable(r.category) + "  " + printable(r.card) + "  " +
               printable(r.orientation) + '\n';
        std::size_t start = 0;
        while (start < r.note.size()) {
            // find gives npos on the last line, which min turns into the note's size. "a\r\nb"
            // gives "a", then "b"; an empty note adds no line.
            const std::size_t end = std::min(r.note.find('\n', start), r.note.size());
            std::string_view line = std::string_view(r.note).substr(start, end - start);
            // Dropped before printable(), which would show the CR of a CRLF as \x0D.
            if (line.ends_with('\r')) line.remove_suffix(1);
            out += "    " + printable(line) + '\n';
            start = end + 1;
        }
    }
    return out;
}

std::string journal_csv(const std::vector<Journal_row>& rows) {
    // The header line is written even when there are no rows.
    std::string out = csv_line(journal_columns);
    for (const Journal_row& r : rows) out += csv_line(fields_of(r));
    return out;
}

std::string journal_json(const std::vector<Journal_row>& rows) {
    engine::Json::Array items;
    for (const Journal_row& r : rows) {
        const std::vector<std::string> fields = fields_of(r);
        engine::Json item;
        // Needs a name in journal_columns for each value of fields_of.
        for (std::size_t i = 0; i < fields.size(); ++i) item.set(journal_columns[i], fields[i]);
        items.push_back(std::move(item));
    }
    return engine::Json(std::move(items)).dump() + '\n';
}

}  // namespace tarot_db
