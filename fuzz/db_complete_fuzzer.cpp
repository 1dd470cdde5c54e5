// The completeness rule of the card database. An input holding a NUL byte is a name list (before it)
// and a database text (after it); any other input is a database text read with the shipped name
// list. A database is taken as complete exactly when every card of the list, in both orientations,
// has a meaning for every category as a reading looks it up; a complete one parses to the same
// records as the plain parse, and a refused one that parses is refused for a card of the list.
#include "data/get_tarot_db.h"
#include "data/statics.h"
#include "dbtext/string_works.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

const std::vector<std::string>& shipped_names() {
    static const std::vector<std::string> names = Get_tarotDB().get_card_namelist_from_text(
        engine::read_text_file(std::filesystem::path(TAROT_SOURCE_ASSETS) / "text/card_name_list"));
    return names;
}

// Whether a reading of any card of the list, in either orientation and any category, finds a meaning.
bool every_lookup_finds_a_meaning(const std::vector<std::string>& names,
                                  const std::vector<Tarot_dataset>& records) {
    using C = Statics::CARD_CATEGORY;
    for (const std::string& entry : names) {
        const std::string card = Get_tarotDB().get_one_dataset(entry).cardName;
        for (const bool is_forward : {true, false}) {
            for (const C category : {C::LOVE_COUPLE, C::LOVE_SIGNLE, C::WEALTH, C::DAY, C::MONTH}) {
                Statics::target_card_category = category;
                const std::string meaning =
                    Tarot_dataset::get_means_according_to_cateogry(records, card, is_forward);
                if (String_works::trim(meaning).empty()) return false;
            }
        }
    }
    return true;
}

bool names_a_card_of(const std::vector<std::string>& names, std::string_view why) {
    for (const std::string& entry : names) {
        const std::string card(String_works::trim(Get_tarotDB().get_one_dataset(entry).cardName));
        if (why.starts_with("card database: incomplete: card \"" + card + "\" ")) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    (void)shipped_names();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view input = fuzz::as_text(data, size);
    const std::size_t nul = input.find('\0');
    const Get_tarotDB db;
    std::vector<std::string> names;
    std::string_view text = input;
    if (nul == std::string_view::npos) {
        names = shipped_names();
    } else {
        try {
            names = db.get_card_namelist_from_text(input.substr(0, nul));
        } catch (const TarotDbError&) {
            return 0;
        }
        text = input.substr(nul + 1);
    }
    std::vector<Tarot_dataset> records;
    try {
        records = db.get_tarotDataset(names, text);
    } catch (const TarotDbError&) {
        try {
            (void)db.get_complete_tarotDataset(names, text);
            fuzz::broken("a text that does not parse was taken as complete");
        } catch (const TarotDbError&) {
        }
        return 0;
    }
    const bool complete = every_lookup_finds_a_meaning(names, records);
    try {
        if (db.get_complete_tarotDataset(names, text) != records)
            fuzz::broken("complete records differ from the parse");
        if (!complete) fuzz::broken("a database whose lookups find no meaning was taken as complete");
    } catch (const TarotDbError& e) {
        if (complete) fuzz::broken("a database whose every lookup finds a meaning was refused");
        if (!names_a_card_of(names, e.what())) fuzz::broken("the refusal names no card of the list");
    }
    return 0;
}
