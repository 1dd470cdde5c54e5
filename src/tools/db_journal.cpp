// tarot-db journal: the favourites of a data folder, newest first, with their notes, as a text for
// people, RFC 4180 CSV or JSON.
#include <cstdio>
#include <iostream>

#include "data/like_journal_manager.h"
#include "platform/clock.h"
#include "platform/json.h"
#include "platform/paths.h"
#include "tools/tarot_db.h"

namespace tarot_db {

namespace {

struct Row {
    std::string saved_at, category, card, orientation, note;
};

// "2019-03-07 18:30:00" in local time.
std::string local_moment(std::int64_t file_time) {
    const engine::DateTime t = engine::to_local_time(engine::from_file_time(file_time));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::vector<Row> journal_rows() {
    std::vector<Row> rows;
    for (const Like_journal_entry& e : Like_journal_manager().load_journal()) {
        rows.push_back({local_moment(e.like.saving_fileTime), like_category_title(e.like.category_index),
                        e.like.card_name, e.like.is_forward ? "정방향" : "역방향", e.note});
    }
    return rows;
}

// A CSV field: quoted, quotes doubled, when it holds a comma, a quote, a CR or a LF.
std::string csv_field(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void print_csv(const std::vector<Row>& rows) {
    const auto line = [](const Row& r) {
        return csv_field(r.saved_at) + "," + csv_field(r.category) + "," + csv_field(r.card) + "," +
               csv_field(r.orientation) + "," + csv_field(r.note) + "\r\n";
    };
    std::cout << line({"saved_at", "category", "card", "orientation", "note"});
    for (const Row& r : rows) std::cout << line(r);
}

void print_json(const std::vector<Row>& rows) {
    engine::Json::Array items;
    for (const Row& r : rows) {
        engine::Json item;
        item.set("saved_at", r.saved_at);
        item.set("category", r.category);
        item.set("card", r.card);
        item.set("orientation", r.orientation);
        item.set("note", r.note);
        items.push_back(std::move(item));
    }
    std::cout << engine::Json(std::move(items)).dump() << '\n';
}

// One line a favourite; the note's lines follow, indented (CRLF as LF).
void print_text(const std::vector<Row>& rows) {
    if (rows.empty()) std::cout << "no favourites\n";
    for (const Row& r : rows) {
        std::cout << r.saved_at << "  " << r.category << "  " << r.card << "  " << r.orientation << '\n';
        std::size_t start = 0;
        while (start < r.note.size()) {
            const std::size_t end = std::min(r.note.find('\n', start), r.note.size());
            std::string_view line = std::string_view(r.note).substr(start, end - start);
            if (line.ends_with('\r')) line.remove_suffix(1);
            std::cout << "    " << line << '\n';
            start = end + 1;
        }
    }
}

// Points the data folder at --data-dir, if given, and checks that it holds a store (a folder the
// app never ran with is not filled with an empty one).
void open_data_folder(const Args& args) {
    std::filesystem::path folder;
    if (const auto dir = args.value("--data-dir")) {
        folder = *dir;
        engine::set_data_dir(folder);
    } else {
        folder = engine::data_dir();
    }
    const std::filesystem::path file = folder / "store.sqlite3";
    if (!std::filesystem::exists(file))
        throw std::runtime_error("no store at " + file.string() + " (the app has not run with this data folder)");
}

}  // namespace

int run_journal(const Args& args) {
    args.expect_positional(0, 0);
    const std::string format = args.value("--format").value_or("text");
    if (format != "text" && format != "csv" && format != "json")
        throw UsageError("--format must be text, csv or json, not \"" + format + "\"");
    open_data_folder(args);
    const std::vector<Row> rows = journal_rows();
    if (format == "csv") print_csv(rows);
    if (format == "json") print_json(rows);
    if (format == "text") print_text(rows);
    return 0;
}

}  // namespace tarot_db
