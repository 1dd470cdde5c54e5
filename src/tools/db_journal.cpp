// tarot-db journal: the favourites of a data folder, newest first, with their notes, as a text for
// people, RFC 4180 CSV or JSON (tools/journal_formats.h). What of the store does not read is named
// on standard error and makes the command fail; the text format still lists what did read.
#include <cstdio>
#include <iostream>

#include "data/like_journal_manager.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "tools/journal_formats.h"
#include "tools/tarot_db.h"

namespace tarot_db {

namespace {

// "2019-03-07 18:30:00" in local time.
std::string local_moment(std::int64_t file_time) {
    const engine::DateTime t = engine::to_local_time(engine::from_file_time(file_time));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::vector<Journal_row> journal_rows(const Like_journal& journal) {
    std::vector<Journal_row> rows;
    for (const Like_journal_entry& e : journal.entries) {
        rows.push_back({local_moment(e.like.saving_fileTime), like_category_title(e.like.category_index),
                        e.like.card_name, e.like.is_forward ? "정방향" : "역방향", e.note});
    }
    return rows;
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
        throw std::runtime_error("no store at " + file.string() +
                                 " (the app has not run with this data folder)");
}

}  // namespace

int run_journal(const Args& args) {
    args.expect_positional(0, 0);
    const std::string format = args.value("--format").value_or("text");
    if (format != "text" && format != "csv" && format != "json")
        throw UsageError("--format must be text, csv or json, not \"" + format + "\"");
    open_data_folder(args);
    const Like_journal journal = Like_journal_manager().load_journal();
    const std::vector<Journal_row> rows = journal_rows(journal);
    const bool whole = journal.unreadable.empty();
    // A CSV or JSON journal is written only whole, so that no program takes a part for all of it.
    if (format == "csv" && whole) std::cout << journal_csv(rows);
    if (format == "json" && whole) std::cout << journal_json(rows);
    if (format == "text" && (whole || !rows.empty())) std::cout << journal_text(rows);
    for (const std::string& fault : journal.unreadable)
        std::cerr << "tarot-db journal: unreadable: " << printable(fault) << '\n';
    return whole ? 0 : 1;
}

}  // namespace tarot_db
