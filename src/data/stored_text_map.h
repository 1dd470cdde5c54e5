// A key of the store that holds one compact JSON object from texts to texts ("like_notes" from a
// save index to its note, "like_seeds" to its seed), read entry by entry, so that an entry that
// does not read costs only itself and a text that does not read at all is never thrown away.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Stored_text_map {
    using Entries = std::vector<std::pair<std::string, std::string>>;

    Entries entries;                  // the entries that read, in stored order
    std::vector<std::string> faults;  // what did not, one line each ("like_seeds: ..."); none when all did
    std::string text;                 // the stored text as it was

    // Why a value is unfit for the key, or nothing when it is fit.
    using Check = std::function<std::optional<std::string>(const std::string& value)>;

    // The object under `key`. A missing key, or the store's "nothing", is an empty object. A text
    // that is no JSON object gives no entries and one fault; a member whose value is no text or
    // fails `check` is left out with a fault naming it.
    [[nodiscard]] static Stored_text_map read(std::string_view key, const Check& check = {});

    // Stores `entries` under `key` as compact JSON in place of what `read` read. When something of
    // that did not read, its text is first appended to "<key>_corrupt" (after a line feed when that
    // holds something already), so that each unreadable text is kept. Call it in the transaction
    // of the read.
    static void write(std::string_view key, const Stored_text_map& read, const Entries& entries);
};
