/*
 * Reads a JSON object of texts from the key-value store and later replaces it without losing what
 * could not be read. read returns the good entries together with the faults and the raw text. The
 * caller passes that result back to write with the entries to store, and its faults decide whether
 * the raw text is copied aside first.
 */
#include "data/stored_text_map.h"

#include "platform/json.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

// Serves both as the default for get_string and as a stored marker, so either case ends as an
// empty map without faults.
constexpr std::string_view absent = "nothing";

// "a number", "an object".
std::string kind_of(const engine::Json& value) {
    const std::string_view type = value.type_name();
    return (type == "array" || type == "object" ? "an " : "a ") + std::string(type);
}

}  // namespace

Stored_text_map Stored_text_map::read(std::string_view key, const Check& check) {
    Stored_text_map map;
    const engine::KeyValueStore& store = engine::store();
    if (!store.has_key(key)) return map;
    map.text = store.get_string(key, absent);
    if (map.text == absent) return map;
    const std::string name(key);
    engine::Json root;
    try {
        // map.text is already set at this point, so a text that fails to parse still reaches
        // write.
        root = engine::Json::parse(map.text);
    } catch (const engine::JsonError& e) {
        map.faults.push_back(name + ": the stored text is not JSON: " + e.what());
        return map;
    }
    if (!root.is_object()) {
        map.faults.push_back(name + ": the stored text is " + kind_of(root) + ", not an object");
        return map;
    }
    for (const auto& [index, value] : root.as_object()) {
        std::optional<std::string> fault;
        // The type is tested first, so `check` is only ever given texts.
        if (!value.is_string()) {
            fault = kind_of(value) + ", not a text";
        } else if (check) {
            fault = check(value.as_string());
        }
        if (fault) {
            map.faults.push_back(name + ": the entry of \"" + index + "\" is left out: " + *fault);
        } else {
            map.entries.emplace_back(index, value.as_string());
        }
    }
    return map;
}

void Stored_text_map::write(std::string_view key, const Stored_text_map& read, const Entries& entries) {
    engine::KeyValueStore& store = engine::store();
    // The copy holds the whole old text, good entries included, and is made before the key is
    // overwritten below.
    if (!read.faults.empty()) {
        const std::string corrupt_key = std::string(key) + "_corrupt";
        const std::string earlier = store.get_string(corrupt_key, "");
        store.set_string(corrupt_key, earlier.empty() ? read.text : earlier + "\n" + read.text);
        engine::log(std::string(key) + ": the text that did not read in full is kept under " + corrupt_key);
    }
    engine::Json root = engine::Json::Object{};
    for (const auto& [index, value] : entries) root.set(index, value);
    store.set_string(key, root.dump());
}
