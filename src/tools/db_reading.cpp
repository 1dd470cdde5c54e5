// tarot-db reading: one reading on the data side, through the app's own classes: the card draw of
// Card_mats_manager over faces named like the database's cards, and the meaning lookup.
#include <iostream>

#include "data/card_mats_manager.h"
#include "data/db_upload_manager.h"
#include "data/get_tarot_db.h"
#include "data/statics.h"
#include "dbtext/string_works.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "tools/tarot_db.h"

namespace tarot_db {

namespace {

using Category = Statics::CARD_CATEGORY;

Category category_named(const std::string& name) {
    for (int i = 0; i < 5; ++i) {
        if (to_string(static_cast<Category>(i)) == name) return static_cast<Category>(i);
    }
    throw UsageError("unknown category \"" + name + "\" (LOVE_COUPLE, LOVE_SIGNLE, WEALTH, DAY or MONTH)");
}

// One face per distinct card name, in database order: the deck a scene would lay out.
std::vector<engine::MaterialRef> faces_of(const std::vector<Tarot_dataset>& records) {
    std::vector<engine::MaterialRef> faces;
    for (const Tarot_dataset& r : records) {
        const std::string name(String_works::trim(r.cardName));
        bool seen = false;
        for (const auto& f : faces) seen = seen || f->name == name;
        if (!seen) faces.push_back(std::make_shared<engine::Material>(engine::Material{.name = name}));
    }
    return faces;
}

// The meaning as shown: trimmed, without the pair of quotes around it.
std::string shown(const std::string& meaning) {
    std::string_view m = String_works::trim(meaning);
    if (m.size() >= 2 && m.front() == '"' && m.back() == '"') m = m.substr(1, m.size() - 2);
    return std::string(m);
}

}  // namespace

int run_reading(const Args& args) {
    args.expect_positional(0, 1);
    if (const auto seed = args.number<std::uint64_t>("--seed")) engine::seed_random(*seed);
    const std::filesystem::path file = args.positional().empty()
                                           ? engine::assets_dir() / "db" / "tarot_infos.tsv"
                                           : std::filesystem::path(args.positional()[0]);
    const std::vector<Tarot_dataset> records = Get_tarotDB().get_tarotDataset(
        name_list(args), engine::read_text_file(file, Db_upload_manager::db_file_limit));

    Card_mats_manager draw;
    draw.card_mats = faces_of(records);
    draw.get_random_card();
    const auto category = args.value("--category");
    Statics::target_card_category =
        category ? category_named(*category) : static_cast<Category>(engine::random_range(0, 5));
    const std::string meaning =
        Tarot_dataset::get_means_according_to_cateogry(records, draw.selected_card_name, draw.is_forward);

    std::cout << "card: " << draw.selected_card_name << '\n'
              << "orientation: " << (draw.is_forward ? "정방향 (upright)" : "역방향 (reversed)") << '\n'
              << "category: " << to_string(Statics::target_card_category) << '\n'
              << "meaning: " << (String_works::trim(meaning).empty() ? "데이터 없음 !" : shown(meaning))
              << '\n';
    return 0;
}

}  // namespace tarot_db
