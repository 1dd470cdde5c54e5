// The settings: assets/settings.default.json, overridden key by key by a file given with --settings.
//
// Every key of an override file must exist in the defaults, with a value of the same JSON type, so
// that a misspelt key or a wrong value is reported instead of silently ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/json.h"

namespace engine {

class SettingsError : public Error {
  public:
    using Error::Error;
};

class Settings {
  public:
    // Throws SettingsError naming the file (and the key) for a missing, unreadable or malformed file,
    // FileRefusedError (platform/files.h) for one that is no regular file or larger than 1 MiB.
    // An empty overrides path means no overrides.
    [[nodiscard]] static Settings load(const std::filesystem::path& defaults,
                                       const std::filesystem::path& overrides);

    // Each throws SettingsError naming the key (and the file its value came from) when the key is
    // missing or holds another type.
    [[nodiscard]] std::string get_string(std::string_view key) const;
    [[nodiscard]] bool get_bool(std::string_view key) const;
    [[nodiscard]] std::int64_t get_int(std::string_view key) const;
    [[nodiscard]] double get_double(std::string_view key) const;
    // The same for a number that must lie from `min` to `max`: outside, SettingsError names the
    // key, its file and the range.
    [[nodiscard]] std::int64_t get_int(std::string_view key, std::int64_t min, std::int64_t max) const;
    [[nodiscard]] double get_double(std::string_view key, double min, double max) const;
    [[nodiscard]] bool has(std::string_view key) const;
    [[nodiscard]] std::vector<std::string> keys() const;  // in the order of the defaults file

  private:
    struct Entry {
        std::string key;
        Json value;
        std::filesystem::path source;  // the file the value came from
    };
    [[nodiscard]] const Entry& entry(std::string_view key, std::string_view wanted) const;
    template <typename Number>
    [[nodiscard]] Number in_range(std::string_view key, Number value, Number min, Number max) const;
    std::vector<Entry> entries_;
};

// The process settings: set_settings' value, else assets_dir()/settings.default.json loaded on
// first use.
[[nodiscard]] const Settings& settings();
void set_settings(Settings s);

}  // namespace engine
