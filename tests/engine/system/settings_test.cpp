/*
 * Checks how settings are loaded from a defaults file and an optional override file, and how they
 * are then read by key and type. Each test writes small JSON files into a temporary folder, loads
 * them and reads values or examines the error message. Messages are checked closely because they
 * have to lead a user to the right file and key. The last test loads the real defaults and checks
 * that the expected keys are there with their values.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace {

using test_support::TempDir;

// Holds a string, a boolean, a whole number and a fraction, so each typed getter has a key that
// suits it and others that do not.
constexpr std::string_view defaults_json =
    R"({"server_base_address":"http://a","is_ad_test":false,"web_stall_timeout_s":20,"ratio":0.5})";

// Gives the message of a failed load, or "no error" if it succeeds, which then fails the searches
// for a file name or reason.
std::string load_error(const std::filesystem::path& defaults, const std::filesystem::path& overrides) {
    try {
        (void)engine::Settings::load(defaults, overrides);
    } catch (const engine::SettingsError& e) {
        return e.what();
    }
    return "no error";
}

TEST(Settings, AnOverrideFileReplacesOnlyTheKeysItNames) {
    const TempDir dir;
    const auto s = engine::Settings::load(dir.write("d.json", defaults_json),
                                          dir.write("o.json", R"({"is_ad_test":true,"ratio":2})"));
    EXPECT_EQ(s.get_string("server_base_address"), "http://a");
    EXPECT_TRUE(s.get_bool("is_ad_test"));
    EXPECT_EQ(s.get_int("web_stall_timeout_s"), 20);
    // The override writes 2 without a fraction where the default is 0.5. Both are JSON numbers, so
    // the types agree and the value reads as 2.0.
    EXPECT_EQ(s.get_double("ratio"), 2.0);
    // The keys keep the order of the defaults file, whichever of them were overridden.
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"server_base_address", "is_ad_test", "web_stall_timeout_s",
                                                  "ratio"}));
    EXPECT_FALSE(s.has("cryto_pw"));
}

// One broken file and the pieces of text its message must contain. The pieces are searched for one
// by one, so their order and the words between them are free.
struct BadFile {
    const char* name;
    const char* overrides;  // nullptr: the defaults file itself is broken
    // nullptr: defaults_json is used, so the fault lies in the overrides.
    const char* defaults;
    std::vector<std::string> expected_parts;
};

TEST(Settings, ABadFileIsReportedWithItsNameAndTheKey) {
    // 100,000 open brackets go far past the limit of 256 levels, so the load has to stop with an
    // error and not follow them down. The text has its own variable because the table below keeps
    // only a pointer into it.
    const std::string nested_100000_deep =
        R"({"ratio":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // In {"ratio": 1e400} the number starts at column 11 and its last digit stands at column 15,
    // the column the message gives. For deep nesting the path is cut after five levels, which
    // keeps the message short.
    const BadFile cases[] = {
        {"malformed defaults", nullptr, "{\"a\": ", {"default settings file", "d.json", "not valid JSON"}},
        {"defaults not an object", nullptr, "[1]", {"d.json", "expected a JSON object", "array"}},
        {"malformed override", "{,}", nullptr, {"override settings file", "o.json", "not valid JSON"}},
        {"unknown override key",
         R"({"is_ad_tset":true})",
         nullptr,
         {"o.json", "\"is_ad_tset\"", "not a setting"}},
        {"override of another type",
         R"({"web_stall_timeout_s":"20"})",
         nullptr,
         {"o.json", "\"web_stall_timeout_s\"", "expected number", "got string"}},
        {"a number too large for a double",
         R"({"ratio": 1e400})",
         nullptr,
         {"o.json", "not valid JSON: line 1, column 15, at ratio: number overflow parsing '1e400'"}},
        {"nested too deeply",
         nested_100000_deep.c_str(),
         nullptr,
         {"o.json", "at ratio[0][0][0][0][0]...", "nesting deeper than 256 levels"}},
    };
    for (const BadFile& c : cases) {
        const TempDir dir;
        const auto d = dir.write("d.json", c.defaults ? c.defaults : std::string(defaults_json));
        // An empty path means there is no override file, unlike a path to a file that does not
        // exist, which is an error.
        const auto o = c.overrides ? dir.write("o.json", c.overrides) : std::filesystem::path{};
        const std::string message = load_error(d, o);
        for (const std::string& part : c.expected_parts) {
            EXPECT_NE(message.find(part), std::string::npos) << c.name << ": " << message;
        }
    }
}

TEST(Settings, AMissingFileIsReportedWithItsName) {
    const TempDir dir;
    EXPECT_NE(load_error(dir.path() / "none.json", {}).find("none.json"), std::string::npos);
    EXPECT_NE(load_error(dir.write("d.json", defaults_json), dir.path() / "gone.json").find("gone.json"),
              std::string::npos);
}

TEST(Settings, ReadingAMissingOrMistypedKeyNamesIt) {
    const TempDir dir;
    const auto s = engine::Settings::load(dir.write("d.json", defaults_json), {});
    EXPECT_THROW((void)s.get_string("cryto_pw"), engine::SettingsError);
    EXPECT_THROW((void)s.get_bool("server_base_address"), engine::SettingsError);
    // 0.5 is a number but not a whole one, so reading it as an integer is an error and not a
    // rounding to 0.
    EXPECT_THROW((void)s.get_int("ratio"), engine::SettingsError);
    try {
        (void)s.get_int("server_base_address");
    } catch (const engine::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("\"server_base_address\""), std::string::npos);
        // With no override file the value came from the defaults, so that is the file the message
        // has to name.
        EXPECT_NE(std::string(e.what()).find("d.json"), std::string::npos);
    }
}

TEST(Settings, ANumberOutsideItsRangeIsAnErrorNamingTheKeyFileAndRange) {
    const TempDir dir;
    const auto d = dir.write("d.json", defaults_json);
    const auto s = engine::Settings::load(d, {});
    EXPECT_EQ(s.get_double("ratio", 0, 1), 0.5);
    // Both bounds belong to the range: 20 is accepted when the lowest and the highest value
    // allowed are 20.
    EXPECT_EQ(s.get_int("web_stall_timeout_s", 20, 20), 20);
    try {
        (void)s.get_double("ratio", 1, 3);
        // Reached only if the call did not throw. Without it the test would pass with the message
        // never checked.
        ADD_FAILURE() << "no error";
    } catch (const engine::SettingsError& e) {
        // The whole text is compared, so any change to the wording or to how numbers are printed
        // has to be made here as well.
        EXPECT_EQ(e.what(), "setting \"ratio\" in \"" + d.string() + "\": 0.5 is out of range (1 to 3)");
    }
    EXPECT_THROW((void)s.get_int("web_stall_timeout_s", 1, 10), engine::SettingsError);
}

TEST(Settings, TheShippedDefaultsCarryEverySettingTheProgramsRead) {
    const auto s = engine::Settings::load(engine::assets_dir() / "settings.default.json", {});
    EXPECT_EQ(s.get_string("server_base_address"), "http://127.0.0.1:8787");
    EXPECT_EQ(s.get_string("cryto_pw"), "vorb-3qq5-nalu41");
    EXPECT_EQ(s.get_string("upload_folder"), "upload/");
    EXPECT_EQ(s.get_string("upload_password"), "");
    EXPECT_FALSE(s.get_bool("is_ad_test"));
    EXPECT_FALSE(s.get_bool("is_card_big_forTEST"));
    EXPECT_EQ(s.get_int("web_connect_timeout_s"), 10);
    EXPECT_EQ(s.get_int("web_stall_timeout_s"), 20);
    EXPECT_EQ(s.get_int("web_total_timeout_s"), 60);
    EXPECT_EQ(s.get_int("web_max_body_bytes"), 16777216);
    // Two formats, two systems and two modes make eight keys, from ad_unit_banner_android to
    // ad_unit_interstitial_ios_test.
    for (const char* format : {"banner", "interstitial"}) {
        for (const char* os : {"android", "ios"}) {
            for (const char* mode : {"", "_test"}) {
                const std::string key = std::string("ad_unit_") + format + "_" + os + mode;
                EXPECT_TRUE(s.get_string(key).starts_with("ca-app-pub-")) << key;
            }
        }
    }
}

}  // namespace
