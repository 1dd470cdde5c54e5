// Settings files: JSON objects read with our Json type. The defaults file fixes the keys and their
// types; an override file may replace any of them.
#include "platform/settings.h"

#include <optional>

#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/paths.h"

namespace engine {
namespace {

// Builds one list of entries from the defaults file and an optional override file, each entry
// remembering which file its value came from. Both files go through read_settings_file, and load
// checks each override against the defaults before taking it. The getters look entries up through
// entry(), which checks the type; those with bounds add in_range. A process-wide Settings is
// loaded from the defaults on first use, unless set_settings has filled it before.
std::string in_quotes(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

constexpr ReadLimit settings_limit{mebibyte, "a settings file"};

Json::Object read_settings_file(const std::filesystem::path& file, std::string_view role) {
    std::string text;
    try {
        text = read_text_file(file, settings_limit);
    } catch (const FileRefusedError& e) {
        // A refused file keeps its own exception type, while other read failures become
        // SettingsError; both gain the role and the path.
        throw FileRefusedError(std::string(role) + " settings file " + in_quotes(file) + ": " + e.what());
    } catch (const FileError& e) {
        throw SettingsError(std::string(role) + " settings file " + in_quotes(file) + ": " + e.what());
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const JsonError& e) {
        throw SettingsError(std::string(role) + " settings file " + in_quotes(file) +
                            ": not valid JSON: " + e.what());
    }
    // Valid JSON may still be an array or a bare number, which has no keys to read, so this check
    // comes before as_object().
    if (!root.is_object()) {
        throw SettingsError(std::string(role) + " settings file " + in_quotes(file) +
                            ": expected a JSON object of settings, got " + std::string(root.type_name()));
    }
    return root.as_object();
}

bool same_kind(const Json& a, const Json& b) { return a.type_name() == b.type_name(); }

}  // namespace

Settings Settings::load(const std::filesystem::path& defaults, const std::filesystem::path& overrides) {
    Settings s;
    for (auto& [key, value] : read_settings_file(defaults, "default")) {
        // The returned object lives until the loop ends, so its values can be moved out.
        s.entries_.push_back({key, std::move(value), defaults});
    }
    if (overrides.empty()) return s;
    for (auto& [key, value] : read_settings_file(overrides, "override")) {
        // The pointer stays valid while it is used, since this loop adds nothing to entries_.
        Entry* target = nullptr;
        for (Entry& e : s.entries_) {
            if (e.key == key) target = &e;
        }
        if (!target) {
            throw SettingsError("override settings file " + in_quotes(overrides) + ": key \"" + key +
                                "\" is not a setting (not in " + in_quotes(defaults) +
                                "); check its spelling");
        }
        // Checked before the assignment, so an override cannot change the type that the defaults
        // gave a key.
        if (!same_kind(target->value, value)) {
            throw SettingsError("override settings file " + in_quotes(overrides) + ": key \"" + key +
                                "\": expected " + std::string(target->value.type_name()) +
                                " as in the defaults, got " + std::string(value.type_name()));
        }
        target->value = std::move(value);
        // The source changes along with the value, so that later type and range errors name the
        // override file.
        target->source = overrides;
    }
    return s;
}

const Settings::Entry& Settings::entry(std::string_view key, std::string_view wanted) const {
    for (const Entry& e : entries_) {
        if (e.key != key) continue;
        // Any word but the first three, such as "number", falls through to is_number().
        const bool ok = wanted == "string"    ? e.value.is_string()
                        : wanted == "bool"    ? e.value.is_bool()
                        : wanted == "integer" ? e.value.is_int()
                                              : e.value.is_number();
        if (!ok) {
            throw SettingsError("setting \"" + std::string(key) + "\" in " + in_quotes(e.source) +
                                ": expected " + std::string(wanted) + ", got " +
                                std::string(e.value.type_name()));
        }
        return e;
    }
    throw SettingsError("setting \"" + std::string(key) +
                        "\" is missing; add it to assets/settings.default.json");
}

namespace {

template <typename Number>
std::string number_text(Number v) {
    // shortest_text keeps small values readable in messages: 1e-7 becomes "1e-07".
    if constexpr (std::is_floating_point_v<Number>)
        return shortest_text(v);
    else
        return std::to_string(v);
}

}  // namespace

template <typename Number>
Number Settings::in_range(std::string_view key, Number value, Number min, Number max) const {
    // Both bounds are included: with 1 to 10, 10 is returned and 11 throws. A NaN fails both
    // comparisons and is thus reported as out of range. The entry is looked up again only on
    // failure, for its source.
    if (value >= min && value <= max) return value;
    const Entry& e = entry(key, "number");
    throw SettingsError("setting \"" + std::string(key) + "\" in " + in_quotes(e.source) + ": " +
                        number_text(value) + " is out of range (" + number_text(min) + " to " +
                        number_text(max) + ")");
}

std::int64_t Settings::get_int(std::string_view key, std::int64_t min, std::int64_t max) const {
    return in_range(key, get_int(key), min, max);
}

double Settings::get_double(std::string_view key, double min, double max) const {
    return in_range(key, get_double(key), min, max);
}

std::string Settings::get_string(std::string_view key) const {
    return entry(key, "string").value.as_string();
}
bool Settings::get_bool(std::string_view key) const { return entry(key, "bool").value.as_bool(); }
std::int64_t Settings::get_int(std::string_view key) const { return entry(key, "integer").value.as_int(); }
double Settings::get_double(std::string_view key) const { return entry(key, "number").value.as_double(); }

bool Settings::has(std::string_view key) const {
    for (const Entry& e : entries_) {
        if (e.key == key) return true;
    }
    return false;
}

// The keys come in the order load took them from the defaults; overrides neither add nor move any.
std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.key);
    return out;
}

namespace {
// Empty until settings() or set_settings fills it.
std::optional<Settings>& process_settings() {
    static std::optional<Settings> s;
    return s;
}
}  // namespace

const Settings& settings() {
    std::optional<Settings>& s = process_settings();
    // If load throws, the optional stays empty and the next call tries again.
    if (!s) s = Settings::load(assets_dir() / "settings.default.json", {});
    return *s;
}

// Once a value is present, it is assigned in place, so a reference from settings() then shows the
// new settings.
void set_settings(Settings s) { process_settings() = std::move(s); }

}  // namespace engine
