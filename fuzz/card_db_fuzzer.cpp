// The card database parser with a name list. An input holding a NUL byte is a name list (before
// it) and a database text (after it); any other input is a database text read with the shipped
// name list. A parse either fails as a whole or gives one record per entry, and no cell of a
// record holds a tab or an "@", which separate cells.
#include <stdexcept>

#include "data/get_tarot_db.h"
#include "fuzz_support.h"
#include "platform/files.h"

namespace {

const std::vector<std::string>& shipped_names() {
    static const std::vector<std::string> names = Get_tarotDB().get_card_namelist_from_text(
        engine::read_text_file(std::filesystem::path(TAROT_SOURCE_ASSETS) / "text/card_name_list"));
    return names;
}

void check_cell(std::string_view cell) {
    if (cell.find('\t') != std::string_view::npos || cell.find('@') != std::string_view::npos)
        fuzz::broken("a record's cell holds a cell separator");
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
    try {
        const std::vector<Tarot_dataset> records = db.get_tarotDataset(names, text);
        if (records.size() != names.size()) fuzz::broken("not one record per name-list entry");
        for (const Tarot_dataset& r : records) {
            for (const std::string* cell : {&r.cardName, &r.means_loveSingle, &r.means_loveCouple,
                                            &r.means_wealth, &r.means_today, &r.means_month})
                check_cell(*cell);
        }
    } catch (const TarotDbError&) {
    }
    return 0;
}
