/*
 * Keeps favourites as a list of save indexes in one stored JSON text and decodes them for display.
 * Each operation reads the whole text afresh, and a change writes the whole list back in a
 * transaction, so no state lives in the manager between calls. A text that does not parse is
 * reported by reading, set aside by saving and left untouched by deleting. The save index doubles
 * as the key of the favourite's note, which is why deletion also reaches into the notes.
 */
#include "data/like_manager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "data/like_notes_manager.h"
#include "dbtext/string_works.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr const char* like_key = "like_json";
constexpr const char* corrupt_key = "like_json_corrupt";
// Default for a missing key, which tells "no favourites yet" from a text that fails to parse. It
// cannot equal a list written by store_list, since that is a JSON object.
constexpr const char* absent = "nothing";

// The save index's fields, or an empty list when it has no "@".
std::vector<std::string> fields_of(const std::string& index_str) {
    return String_works().get_divided_strs(index_str, "@").value_or(std::vector<std::string>{});
}

template <typename Int>
bool parse_whole(const std::string& text, Int& out) {
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 but `end` falls
    // short and the text is refused. A minus sign is accepted: a category of "-1" decodes and gets
    // an empty title.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// A save moment: decimal digits without a sign, a file time that fits in 64 bits.
bool parse_moment(const std::string& text, std::int64_t& out) {
    // The digit test comes first because parse_whole alone would accept "-5". A number too large
    // for 64 bits passes it and is then refused by parse_whole.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
           parse_whole(text, out);
}

// The stored list, or the reason it is not one.
struct StoredList {
    // Either `list` is set or `fault` says why not; callers test `list` before using it.
    std::optional<LikeArraylist> list;
    std::string fault;
};

StoredList parse_stored(const std::string& text) {
    try {
        // Covers both broken JSON and valid JSON of the wrong shape, as from_json throws the same
        // error type.
        return {LikeArraylist::from_json(engine::Json::parse(text)), {}};
    } catch (const engine::JsonError& e) {
        return {std::nullopt, e.what()};
    }
}

void store_list(const LikeArraylist& list) {
    const std::string text = list.to_json().dump();
    engine::log(text);
    engine::store().set_string(like_key, text);
}

}  // namespace

std::string like_category_title(int category_index) {
    switch (category_index) {
        case 0:
            return "사랑(커플)";
        case 1:
            return "사랑(싱글)";
        case 2:
            return "직업/돈";
        case 3:
            return "오늘의 운세";
        case 4:
            return "이달의 운세";
        default:
            return "";
    }
}

LikeArraylist LikeArraylist::from_json(const engine::Json& root) {
    const engine::Json* member = root.find("like_arraylist");
    if (!member) throw engine::JsonError("favourites: no member \"like_arraylist\" in the stored text");
    LikeArraylist list;
    // One item that is not a string refuses the whole list, unlike a save index that is a string
    // but does not decode, which costs just that favourite.
    for (const engine::Json& item : member->as_array()) list.like_arraylist.push_back(item.as_string());
    return list;
}

engine::Json LikeArraylist::to_json() const {
    engine::Json::Array items(like_arraylist.begin(), like_arraylist.end());
    engine::Json root;
    root.set("like_arraylist", std::move(items));
    return root;
}

void One_like_infos::make_data_from_index() {
    const std::vector<std::string> f = fields_of(saving_index);
    std::int64_t moment = 0;
    int category = 0;
    // The size test must come first, as it guards f[0] to f[3]. Everything that can be refused is
    // checked before the first field is assigned, so a refused index leaves the object's other
    // fields as they were.
    if (f.size() < 4 || !parse_moment(f[0], moment) || !parse_whole(f[1], category)) {
        throw std::invalid_argument("favourite \"" + saving_index +
                                    "\": expected \"<file time>@<category>@<card name>@True|False\"");
    }
    const engine::DateTime local = engine::to_local_time(engine::from_file_time(moment));
    cardseen_date_str =
        std::to_string(local.year) + "." + std::to_string(local.month) + "." + std::to_string(local.day);
    card_name = f[2];
    // Any text but exactly "True" counts as reversed.
    is_forward = f[3] == "True";
    saving_fileTime = moment;
    category_index = category;
    showing_title = like_category_title(category) + " - " + card_name;
}

LikeManager::Read_likes LikeManager::read_like_cards() const {
    Read_likes read;
    const std::string text = engine::store().get_string(like_key, absent);
    if (text == absent) return read;
    const StoredList stored = parse_stored(text);
    if (!stored.list) {
        read.unreadable.push_back(std::string(like_key) +
                                  " is not a favourites list, read as none: " + stored.fault);
        return read;
    }
    for (const std::string& index : stored.list->like_arraylist) {
        One_like_infos info;
        info.saving_index = index;
        try {
            info.make_data_from_index();
            // Added after decoding has succeeded, so a half-filled record does not reach the list.
            read.likes.push_back(std::move(info));
        } catch (const std::invalid_argument& e) {
            read.unreadable.push_back(std::string(like_key) + ": left out " + e.what());
        }
    }
    return read;
}

std::optional<std::vector<One_like_infos>> LikeManager::load_like_cards() const {
    Read_likes read = read_like_cards();
    for (const std::string& fault : read.unreadable) engine::log("LikeManager: " + fault);
    if (read.likes.empty()) return std::nullopt;
    // A member is not moved implicitly on return; without std::move the list would be copied.
    return std::move(read.likes);
}

std::string LikeManager::save_like_card(std::int64_t current_fileTime, int category_index,
                                        const std::string& card_name, bool is_forward) const {
    engine::KeyValueStore& store = engine::store();
    const std::string text = store.get_string(like_key, absent);
    engine::log(text);
    LikeArraylist list;
    bool keep_corrupt = false;
    if (text != absent) {
        StoredList stored = parse_stored(text);
        keep_corrupt = !stored.list;
        if (keep_corrupt) {
            engine::log(std::string("LikeManager: like_json is not a favourites list, kept under ") +
                        corrupt_key + " and a new list started: " + stored.fault);
        } else {
            list = std::move(*stored.list);
        }
    }
    // Moment 1000, category 3 and card X upright give "1000@3@X@True". These fields must stay in
    // step with make_data_from_index and the two getters below.
    const std::string index = std::to_string(current_fileTime) + "@" + std::to_string(category_index) + "@" +
                              card_name + "@" + (is_forward ? "True" : "False");
    list.like_arraylist.push_back(index);
    store.transaction([&] {
        if (keep_corrupt) {
            // The old text is set aside in the same transaction that replaces it. Text rescued
            // earlier is kept, with the new one on a line after it.
            const std::string earlier = store.get_string(corrupt_key, "");
            store.set_string(corrupt_key, earlier.empty() ? text : earlier + "\n" + text);
        }
        store_list(list);
    });
    return index;
}

void LikeManager::delete_like_card(const std::string& index_str) const {
    const std::string text = engine::store().get_string(like_key, absent);
    if (text == absent) return;
    StoredList stored = parse_stored(text);
    if (!stored.list) {
        engine::log("LikeManager: like_json is not a favourites list, left as it is: " + stored.fault);
        return;
    }
    std::vector<std::string>& items = stored.list->like_arraylist;
    const auto hit = std::find(items.begin(), items.end(), index_str);
    // Taken before the erase, which invalidates `hit`.
    const bool removed = hit != items.end();
    if (removed) items.erase(hit);
    // The note goes with the favourite, unless another copy of the same index stays.
    const bool note_goes = removed && std::find(items.begin(), items.end(), index_str) == items.end();
    // List and note change together. delete_note opens a transaction of its own inside this one,
    // so the store has to allow nesting. When nothing matched, the list is written back with the
    // same items.
    engine::store().transaction([&] {
        store_list(*stored.list);
        if (note_goes) Like_notes_manager().delete_note(index_str);
    });
}

std::string LikeManager::get_cardName_from_saveIndex(const std::string& index_str) const {
    const std::vector<std::string> f = fields_of(index_str);
    // Checks just the field it needs, so a name is returned even when the moment or category would
    // not decode.
    if (f.size() < 3) {
        engine::log("LikeManager: favourite \"" + index_str + "\" has no card name");
        return {};
    }
    return f[2];
}

bool LikeManager::get_forward_from_saveIndex(const std::string& index_str) const {
    const std::vector<std::string> f = fields_of(index_str);
    // A false result means either a reversed card or an index with too few fields.
    return f.size() >= 4 && f[3] == "True";
}
