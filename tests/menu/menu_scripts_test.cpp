// The built app run with the scripts of tests/menu/scripts, as a user would drive it: from the start
// through the intro to the menu and its countdown against a real card server, the quit dialog and
// the notice panel, and the favourites read when the menu is created. Each script checks as it goes
// (`expect`, `until`); the test reads what it printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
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

// The label line that `print` writes for the menu text of the category with this title.
std::string menu_text_showing(const std::string& title) {
    // The app prints line breaks as the characters \r\n, so the backslashes are doubled here. The
    // text stops after the blank line under the title, which makes it a prefix that fits whatever
    // the rest of the menu text says, while the title has to stand at the very start of the label.
    return "/ui/uis/info_anchor/content/label_menu_info active=true pos=(0, -208, 0) rot=(0, 0, 0) lpos=(0, "
           "-168, 0) "
           "lrot=(0, 0, 0) lscale=(1, 1, 1) text=\"" +
           title + "\\r\\n\\r\\n";
}

// Each test runs the app once as a separate program and learns what happened only from its exit
// code and its printed output. A test checks the exit code first and stops there if it is not 0,
// since the counts mean little for a run that broke off.
class MenuScripts : public ::testing::Test {
  protected:
    // The app on a 1080 x 2340 screen with the script tests/menu/scripts/NAME.tarot, against the
    // card server at `base_address`; `scene` empty: from the first scene.
    [[nodiscard]] test_support::ProgramRun run(const std::string& name, const std::string& base_address,
                                               const std::string& scene = "") const {
        // The settings file is how the app learns which server to ask; the address is put between
        // the two raw strings, which supply the JSON quotes around it.
        const fs::path settings =
            work_.write("settings.json", R"({"server_base_address": ")" + base_address + R"("})");
        std::vector<std::string> argv{TAROT_APP_PROGRAM, "--headless",
                                      "--size",          "1080x2340",
                                      "--settings",      settings.string(),
                                      "--data-dir",      (work_.path() / "data").string(),
                                      "--script",        TAROT_TEST_DIR "/menu/scripts/" + name + ".tarot"};
        if (!scene.empty()) argv.insert(argv.end(), {"--scene", scene});
        return test_support::run_program(argv, work_.path() / "app.out");
    }

    // Holds the settings, the app's data directory and its output. It is new for each test, so no
    // favourites or databases carry over from one run to another.
    test_support::TempDir work_;
};

TEST_F(MenuScripts, FromTheStartThroughTheIntroAndTheMenuToTheCardPlayRequest) {
    // Apart from work_, so that the server's directory holds only what it serves. Being declared
    // before the server, it is also removed after the server has gone.
    test_support::TempDir root;
    test_support::CardServerFiles files(root.path());
    // The server's files are complete before it starts, and the database is stored encrypted,
    // under the pass phrase that belongs to the shipped one.
    files.write_data(Crypto_manager::Encrypt(test_support::shipped_db(), test_support::shipped_pass_phrase));
    files.write_timestamp("1700000000");
    test_support::CardServerProgram server(root.path(), work_.path() / "server.log");
    const test_support::ProgramRun r = run("launch", server.base_address());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(count(r.output, "load_scene(\"3_select\")"), 1u) << "only the second tap on skip counts";
    EXPECT_EQ(count(r.output, "scene \"3_select\" loaded (was \"1_Intro\")"), 1u);
    // Shown in turn: the first card, the last (left wraps), then after right and the swipes of -71,
    // -72, +72 and +72 pixels: the first, the second, the first, the last.
    std::size_t at = 0;
    // Six titles for the start and six moves: the swipe of -71 pixels adds none, so the shortest
    // swipe that turns the card lies at 72. Moving one character past each match makes the next
    // search find a later line, which matters because the first card's title is expected three
    // times.
    for (const char* title :
         {"사랑(커플)", "이달의 운세", "사랑(커플)", "사랑(싱글)", "사랑(커플)", "이달의 운세"}) {
        at = r.output.find(menu_text_showing(title), at);
        ASSERT_NE(at, std::string::npos) << "no menu text " << title << " in order\n" << r.output;
        ++at;
    }
    EXPECT_NE(r.output.find("/world/menu_card active=true pos=(0, 19.88, 21.8)"), std::string::npos)
        << "focused";
    EXPECT_NE(r.output.find("Statics.target_card_category = LOVE_SIGNLE"), std::string::npos);
    EXPECT_NE(r.output.find("Statics.last_selected_index = 1"), std::string::npos);
    EXPECT_NE(r.output.find("Statics.just_liked_index = \"\""), std::string::npos);
    EXPECT_EQ(count(r.output, "load_scene(\"4_cardPlay\")"), 1u);
}

TEST_F(MenuScripts, TheQuitDialogAndTheNoticePanelByButtonsAndByTheEscapeKey) {
    const test_support::ProgramRun r = run("dialogs", "http://127.0.0.1:9", "3_select");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // The dialog is active in both states, so only its scale tells them apart: 1 when shown, 0
    // when hidden. The counts below add up to the three prints, so no print may show anything in
    // between.
    const std::string shown =
        "/ui/exit_dialog active=true pos=(0, 0, 0) rot=(0, 0, 0) lpos=(0, 0, 0) lrot=(0, 0, 0) lscale=(1, 1, "
        "1)";
    const std::string hidden =
        "/ui/exit_dialog active=true pos=(0, 0, 0) rot=(0, 0, 0) lpos=(0, 0, 0) lrot=(0, 0, 0) lscale=(0, 0, "
        "0)";
    EXPECT_EQ(count(r.output, shown), 1u) << "escape opens it";
    EXPECT_EQ(count(r.output, hidden), 2u) << "no closes it; escape on the notice panel does not open it";
    EXPECT_EQ(count(r.output, "] quit\n"), 1u);
    EXPECT_EQ(count(r.output, "> print /ui/exit_dialog"), 3u) << "the run ends with the yes answer";
}

TEST_F(MenuScripts, FavouritesReadWhenTheMenuIsCreatedAndTheChoiceOfAReading) {
    const test_support::ProgramRun r = run("favourites", "http://127.0.0.1:9", "3_select");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // The first position is the one the second is measured from: -235.79356 + 96 = -139.79356.
    EXPECT_NE(r.output.find("/ui/top/btn_like_history active=true pos=(-235.79356, 600, 0)"),
              std::string::npos);
    EXPECT_NE(r.output.find("/ui/top/btnCopyright active=true pos=(-139.79356, 595.8, 0)"), std::string::npos)
        << "96 units right of the history button, the gap the scene gives";
    EXPECT_EQ(count(r.output, "load_scene(\"3_select\")"), 3u);
    EXPECT_NE(r.output.find("Statics.target_card_category = MONTH"), std::string::npos);
    EXPECT_NE(r.output.find("Statics.last_selected_index = 4"), std::string::npos);
    // A raw string, because the app prints the stored value with its quotes escaped and the
    // backslashes are part of what is searched for.
    EXPECT_NE(r.output.find(R"(like_json = "{\"like_arraylist\":[\"garbage\",\"x@2@별@True\",7]}")"),
              std::string::npos)
        << "the text that does not decode stays stored";
}

TEST_F(MenuScripts, TypingRIntoTheFavouritesSearchReloadsNothingAndRHeldLaterReloadsOnce) {
    const test_support::ProgramRun r = run("typing_with_r", "http://127.0.0.1:9", "3_select");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // The script's own echoed commands cut the output into three parts: before the panel opens,
    // while the search has the focus, and after Enter has ended it. The same reload line is
    // counted in each part, expected 1, 0 and 1 times.
    const std::size_t opened = r.output.find("> tap SceneManager_select.btn_like_history");
    const std::size_t enter = r.output.find("> press Enter");
    // The order is asserted because the difference of the two positions is used as a length below,
    // and an unsigned one would wrap round if they were swapped.
    ASSERT_LT(opened, enter) << r.output;
    const std::string reload = "load_scene(\"3_select\")";
    EXPECT_EQ(count(r.output.substr(0, opened), reload), 1u) << "R held reloads, to read the favourites";
    EXPECT_EQ(count(r.output.substr(opened, enter - opened), reload), 0u)
        << "none while the search has the focus";
    EXPECT_EQ(count(r.output.substr(enter), reload), 1u) << "R held once the focus has gone";
}

// Looking only at whether the key is down when a frame begins would miss such a stroke, so the
// press has to be remembered until the next frame.
TEST_F(MenuScripts, AnEscapePressedAndReleasedBetweenTwoFramesOpensTheQuitDialog) {
    const test_support::ProgramRun r = run("quick_escape", "http://127.0.0.1:9", "3_select");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(
        r.output.find("/ui/exit_dialog active=true pos=(0, 0, 0) rot=(0, 0, 0) lpos=(0, 0, 0) lrot=(0, 0, 0) "
                      "lscale=(1, 1, 1)"),
        std::string::npos)
        << r.output;
}

// Buttons can move when the window changes shape. If the touch area stayed behind while the
// picture moved, the tap after the resize would miss and the open dialog would be printed only
// once.
TEST_F(MenuScripts, AfterTheWindowIsResizedEachTopBarButtonAnswersATapWhereItShows) {
    const test_support::ProgramRun r = run("resized", "http://127.0.0.1:9", "3_select");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(count(r.output,
                    "/ui/exit_dialog active=true pos=(0, 0, 0) rot=(0, 0, 0) lpos=(0, 0, 0) lrot=(0, 0, 0) "
                    "lscale=(1, 1, 1)"),
              2u)
        << "the close button opened the quit dialog at both shapes\n"
        << r.output;
}

}  // namespace
