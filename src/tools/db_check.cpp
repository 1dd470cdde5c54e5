// tarot-db check: parse a database file, count its records, optionally dump them as JSON lines. A
// database that is not complete (a card without its upright or reversed row, an empty meaning)
// fails, naming the first gap.
#include <iostream>

#include "data/db_upload_manager.h"
#include "data/get_tarot_db.h"
#include "platform/files.h"
#include "platform/json.h"
#include "tools/tarot_db.h"

namespace tarot_db {

namespace {

// The keys are spelled out apart from the members they mirror, so a new member of the record
// appears in the dump only once it is set here too.
engine::Json record_json(const Tarot_dataset& r) {
    engine::Json j;
    j.set("cardName", r.cardName);
    j.set("is_forward", r.is_forward);
    j.set("means_loveSingle", r.means_loveSingle);
    j.set("means_loveCouple", r.means_loveCouple);
    j.set("means_wealth", r.means_wealth);
    j.set("means_today", r.means_today);
    j.set("means_month", r.means_month);
    return j;
}

}  // namespace

int run_check(const Args& args) {
    args.expect_positional(1, 1);
    const std::vector<std::string> list = name_list(args);
    const std::string text = engine::read_text_file(args.positional()[0], Db_upload_manager::db_file_limit);
    const std::vector<Tarot_dataset> records = Get_tarotDB().get_complete_tarotDataset(list, text);
    std::cout << "records: " << records.size() << '\n';
    if (args.flag("--dump")) {
        for (const Tarot_dataset& r : records) std::cout << record_json(r).dump() << '\n';
    }
    return 0;
}

}  // namespace tarot_db
