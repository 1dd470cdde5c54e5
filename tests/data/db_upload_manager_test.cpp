/*
 * Checks the steps that lead from a typed file name to the upload form, without a server. The name
 * is resolved inside the upload folder, the text is parsed and taken through the cipher and back,
 * and the timestamp is worked out from the clock and the time zone. Zone and log sink belong to
 * the whole process, so the tests that change them set them back afterwards.
 */
#include "data/db_upload_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "data/get_tarot_db.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/shipped_db.h"

namespace {

namespace fs = std::filesystem;

TEST(DbUploadManager, ATypedNameIsTrimmedAndAppendedToTheUploadFolder) {
    struct Case {
        const char* typed;
        const char* file;
    };
    // Only a whole ".." component matters, so "..db.tsv" is an ordinary name. Paths are compared
    // by their components, which shows that "a/./db.tsv" is kept as typed and not shortened.
    for (const Case& c : {Case{"tarot_infos.tsv", "/up/tarot_infos.tsv"}, Case{"  db.tsv \t", "/up/db.tsv"},
                          Case{"2024/db.tsv", "/up/2024/db.tsv"}, Case{"..db.tsv", "/up/..db.tsv"},
                          Case{"a/./db.tsv", "/up/a/./db.tsv"}}) {
        EXPECT_EQ(Db_upload_manager::file_in_folder("/up/", c.typed), fs::path(c.file)) << c.typed;
    }
}

TEST(DbUploadManager, ANameThatWouldLeaveTheUploadFolderIsRefused) {
    // " ../db.tsv" shows that the check sees the trimmed name. "a/.." climbs no higher than the
    // folder but names no file in it, and an absolute path would replace the folder when appended.
    for (const char* typed :
         {"../db.tsv", "a/../../db.tsv", "a/..", "..", " ../db.tsv", "/etc/passwd", "//x", "", "  "})
        EXPECT_THROW((void)Db_upload_manager::file_in_folder("/up/", typed), UploadNameError)
            << '"' << typed << '"';
}

// The machine's time zone for one test.
class TimeZone {
  public:
    explicit TimeZone(const char* tz) {
        // Copied into a string before setenv, which may invalidate the pointer from getenv. An
        // unset TZ leaves previous_ empty, and the destructor then unsets it again instead of
        // setting it to an empty text.
        if (const char* old = getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
    }
    ~TimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
    }

  private:
    std::optional<std::string> previous_;
};

TEST(DbUploadManager, TheTimestampIsTheUnixTimeLessTheZoneOffsetOfNewYear1970InWholeSeconds) {
    // The extra 900 ms must be cut off; rounding would give one second more.
    const engine::TimePoint now = engine::TimePoint{} + std::chrono::milliseconds(1'700'000'000'900);
    struct Case {
        const char* tz;
        std::int64_t timestamp;
    };
    // POSIX zone names count hours west of Greenwich: "KST-9" is nine hours east, so 32,400 s are
    // subtracted, and "EST5EDT" is five hours west, so 18,000 s are added.
    for (const Case& c : {Case{"UTC0", 1'700'000'000}, Case{"KST-9", 1'700'000'000 - 32'400},
                          Case{"EST5EDT", 1'700'000'000 + 18'000}}) {
        const TimeZone zone(c.tz);
        EXPECT_EQ(Db_upload_manager::upload_timestamp(now), c.timestamp) << c.tz;
    }
    const TimeZone zone("UTC0");
    EXPECT_EQ(Db_upload_manager::upload_timestamp(now + std::chrono::seconds(1)), 1'700'000'001)
        << "a second later, one more";
}

TEST(DbUploadManager, TheFormSendsPasswordContentAndTimestampInThisOrder) {
    EXPECT_EQ(Db_upload_manager::upload_form("pw17", "QUJD", 1700000000),
              (Db_upload_manager::Form{{"pw", "pw17"}, {"content", "QUJD"}, {"timestamp", "1700000000"}}));
}

TEST(DbUploadManager, TheCheckCountsTheNameListEntriesAndKeepsTheRoundTrippedText) {
    engine::set_log_sink([](std::string_view) {});
    const std::string& db = test_support::shipped_db();
    const std::vector<std::string> names = Get_tarotDB().get_card_namelist();
    const auto checked = Db_upload_manager::check_text(db, names, test_support::shipped_pass_phrase);
    EXPECT_EQ(checked.text, db);
    EXPECT_EQ(checked.records, names.size());
    EXPECT_THROW(
        (void)Db_upload_manager::check_text("no cards here", names, test_support::shipped_pass_phrase),
        TarotDbError);
    // The text is good here and only the pass phrase is wrong: its 9 characters are neither 16 nor
    // 24.
    EXPECT_THROW((void)Db_upload_manager::check_text(db, names, "short key"), engine::Error);
    engine::set_log_sink(nullptr);
}

}  // namespace
