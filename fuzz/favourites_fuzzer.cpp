// The favourites store on any stored "like_json" text: loading never fails (what does not decode
// is left out), a save afterwards always lands as the last favourite, keeping a text that was no
// list under "like_json_corrupt", and a delete of that save removes it again.
#include "data/like_manager.h"
#include "fuzz_support.h"
#include "platform/paths.h"
#include "platform/store.h"

namespace {

constexpr std::int64_t moment = 131964246000000000;  // 2019-03-07 09:30:00 UTC

bool holds(const std::optional<std::vector<One_like_infos>>& likes, const std::string& index) {
    if (!likes) return false;
    for (const One_like_infos& like : *likes)
        if (like.saving_index == index) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    engine::set_data_dir(fuzz::scratch_dir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(fuzz::as_text(data, size));
    engine::KeyValueStore& store = engine::store();
    store.set_string("like_json", text);
    store.set_string("like_json_corrupt", "");
    const LikeManager likes;

    const auto loaded = likes.load_like_cards();
    if (loaded) {
        for (const One_like_infos& like : *loaded) {
            if (likes.get_cardName_from_saveIndex(like.saving_index) != like.card_name)
                fuzz::broken("the card name read from a save index differs from the loaded one");
            if (likes.get_forward_from_saveIndex(like.saving_index) != like.is_forward)
                fuzz::broken("the orientation read from a save index differs from the loaded one");
        }
    }

    const std::string index = likes.save_like_card(moment, 3, "별", true);
    const auto saved = likes.load_like_cards();
    if (!saved || saved->back().saving_index != index) fuzz::broken("a save is not the last favourite");
    const std::string corrupt = store.get_string("like_json_corrupt", "");
    if (!corrupt.empty() && corrupt != text)
        fuzz::broken("the text kept aside is not the one that was stored");

    likes.delete_like_card(index);
    if (!holds(loaded, index) && holds(likes.load_like_cards(), index))
        fuzz::broken("a deleted favourite is still there");
    return 0;
}
