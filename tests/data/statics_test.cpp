/*
 * Checks how process-wide settings are filled and how they are listed as text with secrets masked.
 * Values go from the shipped defaults, with an optional override file on top, through
 * Statics::apply_settings into static fields, which the tests read directly or through
 * Statics::describe(). Since these fields outlive a single test, the fixture holds a ScopedStatics
 * object, and its teardown removes the environment variable that one of the tests sets.
 */
#include "data/statics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/paths.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"

namespace {

// A name that is not in the list gives a text no expectation uses, so a renamed or dropped field
// fails the comparison instead of ending the test with an exception.
std::string describe_value(const std::string& field) {
    for (const auto& [name, value] : Statics::describe()) {
        if (name == field) return value;
    }
    return "(no such field)";
}

class StaticsTest : public ::testing::Test {
  protected:
    // unsetenv also succeeds when the variable is absent, so this can run after every test.
    void TearDown() override { unsetenv("TAROT_UPLOAD_PASSWORD"); }
    [[nodiscard]] engine::Settings load(std::string_view overrides = {}) const {
        const auto defaults = engine::assets_dir() / "settings.default.json";
        // An empty path means no override file. Otherwise the JSON is written into the test's own
        // data directory and loaded over the defaults.
        return engine::Settings::load(
            defaults, overrides.empty() ? std::filesystem::path{} : data.dir().write("o.json", overrides));
    }
    const test_support::ScopedStatics statics;
    const test_support::ScopedDataDir data;
};

TEST_F(StaticsTest, TheShippedSettingsGiveTheServerAddressesAndThePassPhrase) {
    Statics::apply_settings(load());
    EXPECT_EQ(Statics::cryto_pw, "vorb-3qq5-nalu41");
    EXPECT_EQ(Statics::upload_url, "http://127.0.0.1:8787/Brontal/zendri/upload_tarot_infos.php");
    EXPECT_EQ(Statics::cardinfo_data_url, "http://127.0.0.1:8787/Brontal/zendri/tarot_infos.txt");
    EXPECT_EQ(Statics::cardinfo_updatdTime_url,
              "http://127.0.0.1:8787/Brontal/zendri/tarot_infos_updated_time.txt");
    EXPECT_EQ(Statics::upload_folder, (data.path() / "upload").string() + "/");
    EXPECT_FALSE(Statics::is_ad_test);
    EXPECT_EQ(Statics::ad_unit_banner_android_test, "ca-app-pub-3940256099942544/6300978111");
}

TEST_F(StaticsTest, OverridesChangeTheFieldsTheyName) {
    Statics::apply_settings(load(R"({"server_base_address":"https://cards.example/","upload_folder":"/srv/db",
                                      "is_ad_test":true,"upload_password":"0123456789abcdefg"})"));
    // The overriding address ends in a slash, yet only one slash separates host and path in the
    // result.
    EXPECT_EQ(Statics::cardinfo_data_url, "https://cards.example/Brontal/zendri/tarot_infos.txt");
    // The override has no slash at the end; one is added, as the value always has to end in one
    // for a file name to follow it directly.
    EXPECT_EQ(Statics::upload_folder, "/srv/db/");
    EXPECT_TRUE(Statics::is_ad_test);
    EXPECT_EQ(Statics::upload_password, "0123456789abcdefg");
}

TEST_F(StaticsTest, TheUploadPasswordMayComeFromTheEnvironment) {
    setenv("TAROT_UPLOAD_PASSWORD", "from-the-environment", 1);
    Statics::apply_settings(load());
    EXPECT_EQ(Statics::upload_password, "from-the-environment");
    // The environment variable is still set at this point, so this shows that a password in the
    // settings wins over it.
    Statics::apply_settings(load(R"({"upload_password":"from-the-settings"})"));
    EXPECT_EQ(Statics::upload_password, "from-the-settings");
}

TEST_F(StaticsTest, DescribeListsEveryFieldInOrderWithSecretsMasked) {
    Statics::apply_settings(load(R"({"upload_password":"hunter2-hunter2-x"})"));
    const auto fields = Statics::describe();
    // Guards fields[16] below. Further fields may follow the seventeenth without breaking this
    // test.
    ASSERT_GE(fields.size(), 17u);
    EXPECT_EQ(fields.front().first, "is_ad_test");
    EXPECT_EQ(fields[16].first, "just_liked_index");
    EXPECT_EQ(describe_value("cryto_pw"), "\"***\"");
    EXPECT_EQ(describe_value("upload_password"), "\"***\"");
    // Searches every value for a piece of each secret, so one that slips out through another field
    // is found as well.
    for (const auto& [name, value] : fields) {
        EXPECT_EQ(value.find("vorb"), std::string::npos) << name;
        EXPECT_EQ(value.find("hunter2"), std::string::npos) << name;
    }
    EXPECT_EQ(describe_value("target_card_category"), "LOVE_COUPLE");
    EXPECT_EQ(describe_value("selected_card_pos"), "(1, 1, 1)");
    // A field without a value prints null without quotes, which keeps it apart from a string,
    // printed in quotes.
    EXPECT_EQ(describe_value("tarot_datasets"), "null");
    EXPECT_EQ(describe_value("just_liked_index"), "null");
    EXPECT_EQ(describe_value("draw_seed"), "null");
    EXPECT_EQ(describe_value("is_just_liked_this_card"), "false");
    EXPECT_EQ(describe_value("upload_url"),
              "\"http://127.0.0.1:8787/Brontal/zendri/upload_tarot_infos.php\"");
}

TEST_F(StaticsTest, DescribeShowsChangedHandOverValues) {
    Statics::last_btnX_pos = {0.5f, -12.25f, 0};
    Statics::just_liked_index = "131964246000000000@3@별@True";
    Statics::target_card_category = Statics::CARD_CATEGORY::MONTH;
    // Only the number of records is printed, so 44 default-made ones are enough.
    Statics::tarot_datasets = std::make_shared<std::vector<Tarot_dataset>>(44);
    Statics::draw_seed = Draw_seed::from_hex("000000000000000DC000000000000000");
    // The seed was given with capital hex digits and comes back in small ones, with its leading
    // zeros kept.
    EXPECT_EQ(describe_value("draw_seed"), "\"000000000000000dc000000000000000\"");
    EXPECT_EQ(describe_value("last_btnX_pos"), "(0.5, -12.25, 0)");
    EXPECT_EQ(describe_value("just_liked_index"), "\"131964246000000000@3@별@True\"");
    EXPECT_EQ(describe_value("target_card_category"), "MONTH");
    EXPECT_EQ(describe_value("tarot_datasets"), "(44 records)");
}

}  // namespace
