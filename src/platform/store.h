// The persistent key-value store of texts and integers: one SQLite database, "store.sqlite3" in
// the data folder.
//
// Every write commits before it returns (synchronous commits, write-ahead log), so a process killed
// at any moment keeps every write that returned and leaves a store that opens. Writes that belong
// together go in one transaction(). An entry holds a text or an integer; reading it as the other
// kind gives the default, as a missing key does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace engine {

class StoreError : public Error {
  public:
    using Error::Error;
};

class KeyValueStore {
  public:
    // Creates the file (and its folder) when missing. Throws StoreError naming the file.
    [[nodiscard]] static KeyValueStore open(const std::filesystem::path& file);

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();

    [[nodiscard]] std::string get_string(std::string_view key, std::string_view default_value) const;
    [[nodiscard]] std::int64_t get_int(std::string_view key, std::int64_t default_value) const;
    void set_string(std::string_view key, std::string_view value);
    void set_int(std::string_view key, std::int64_t value);
    [[nodiscard]] bool has_key(std::string_view key) const;
    // All writes inside commit together or not at all; an exception rolls them back and is
    // rethrown. Transactions may nest: an inner one that throws undoes only its own writes.
    void transaction(const std::function<void()>& writes);
    // Every entry in key order (byte order of the UTF-8 keys); integers as decimal text.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> dump() const;

    [[nodiscard]] const std::filesystem::path& file() const noexcept;

  private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The process store, store.sqlite3 in data_dir(), opened on first use.
KeyValueStore& store();
// Closes it (tests, a change of the data folder); the next store() opens it again.
void close_store();

}  // namespace engine
