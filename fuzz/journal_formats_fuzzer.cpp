// The journal's writers on any rows: the input is cut into fields at every byte 0xFF (which UTF-8
// never holds; each field is then made valid UTF-8, as every text of the store is) and the fields
// into rows of five. The CSV parses back (RFC 4180) to the header and the rows, each field as it
// is or, when it starts with = + - @, a tab or a CR, after one apostrophe; the JSON parses back to
// the rows exactly; the text holds no control character but the line feed.
#include "fuzz_support.h"
#include "platform/json.h"
#include "platform/utf8.h"
#include "tools/journal_formats.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

std::vector<std::string> fields_of(const tarot_db::Journal_row& r) {
    return {r.saved_at, r.category, r.card, r.orientation, r.note};
}

// A strict RFC 4180 reader: CRLF ends a record; a quoted field runs to a quote not doubled, which
// must end the field.
Table parse_csv(std::string_view text) {
    Table table;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) fuzz::broken("csv: a quoted field is not closed");
                if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else if (text[i] == '"') {
                    ++i;
                    break;
                } else {
                    field += text[i];
                }
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n' && text[i] != '"')
                field += text[i++];
        }
        record.push_back(std::move(field));
        field.clear();
        if (i < text.size() && text[i] == ',') {
            ++i;
        } else if (text.substr(i, 2) == "\r\n") {
            table.push_back(std::move(record));
            record.clear();
            i += 2;
        } else {
            fuzz::broken("csv: a field is followed by neither a comma nor a CRLF");
        }
    }
    if (!record.empty()) fuzz::broken("csv: the last record has no CRLF");
    return table;
}

std::string neutralised(const std::string& field) {
    return !field.empty() && std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos
               ? "'" + field
               : field;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view input = fuzz::as_text(data, size);
    std::vector<std::string> fields;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\xFF', start), input.size());
        fields.push_back(engine::to_valid_utf8(input.substr(start, end - start)));
        start = end + 1;
    }
    fields.resize((fields.size() + 4) / 5 * 5);
    std::vector<tarot_db::Journal_row> rows;
    for (std::size_t i = 0; i < fields.size(); i += 5)
        rows.push_back({fields[i], fields[i + 1], fields[i + 2], fields[i + 3], fields[i + 4]});

    Table expected = {tarot_db::journal_columns};
    for (const tarot_db::Journal_row& r : rows) {
        expected.emplace_back();
        for (const std::string& field : fields_of(r)) expected.back().push_back(neutralised(field));
    }
    if (parse_csv(tarot_db::journal_csv(rows)) != expected)
        fuzz::broken("the CSV does not read back to the rows");

    const engine::Json json = engine::Json::parse(tarot_db::journal_json(rows));
    if (json.as_array().size() != rows.size()) fuzz::broken("the JSON has another number of rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string> row = fields_of(rows[i]);
        const engine::Json::Object& item = json.as_array()[i].as_object();
        if (item.size() != row.size()) fuzz::broken("a JSON row has other members");
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (item[c].first != tarot_db::journal_columns[c] || item[c].second.as_string() != row[c])
                fuzz::broken("a JSON row does not read back exactly");
        }
    }

    const std::string text = tarot_db::journal_text(rows);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1)
            fuzz::broken("a control character reaches the text");
    }
    return 0;
}
