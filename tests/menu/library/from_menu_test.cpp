// The card library reached the way a user reaches it: the built app synchronises with a real card
// server on 127.0.0.1, reaches the menu, and opens the library from its button
// (tests/menu/library/scripts/from_menu.tarot, which checks as it goes).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/crypto_manager.h"
#include "support/card_server_files.h"
#include "support/count.h"
#include "support/programs.h"
#include "support/shipped_db.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::count;

TEST(LibraryFromMenu, OpensOnTheSynchronisedDatabaseAndReturnsToTheSameMenuCard) {
    test_support::TempDir work;
    test_support::TempDir root;
    test_support::CardServerFiles files(root.path());
    files.write_data(Crypto_manager::Encrypt(test_support::shipped_db(), test_support::shipped_pass_phrase));
    files.write_timestamp("1700000000");
    test_support::CardServerProgram server(root.path(), work.path() / "server.log");
    const fs::path settings =
        work.write("settings.json", R"({"server_base_address": ")" + server.base_address() + R"("})");
    const test_support::ProgramRun r = test_support::run_program(
        {TAROT_APP_PROGRAM, "--headless", "--size", "1080x2340", "--scene", "2_download", "--settings",
         settings.string(), "--data-dir", (work.path() / "data").string(), "--script",
         TAROT_TEST_DIR "/menu/library/scripts/from_menu.tarot"},
        work.path() / "app.out");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(count(r.output, "Statics.tarot_datasets = (44 records)"), 2u) << r.output;
    EXPECT_EQ(count(r.output, "Statics.last_selected_index = 2"), 2u) << "written when the menu is left";
    EXPECT_EQ(count(r.output, "library: no card database yet"), 0u);
    EXPECT_EQ(count(r.output, "scene \"3_select\" loaded (was \"6_library\")"), 2u);
}

}  // namespace
