// tarot-card-server's wrong command lines: exit 2, the fault named, then the whole usage; none of
// them starts the server.
#include <gtest/gtest.h>

#include "support/command_lines.h"
#include "support/temp_dir.h"

namespace {

// Runs the built tarot-card-server with faulty arguments and with a request for help, and checks
// the exit code and the text it prints. The faulty lines form a table of arguments, exit code and
// message, which expect_bad_command_lines goes through with the `--help` arguments and the
// program's message prefix. Help is checked by comparing runs with each other, so the wording of
// the usage stands nowhere in these tests.
TEST(CardServerCommandLine, WrongCommandLinesExit2NamingTheFault) {
    const test_support::TempDir root;
    // `r` is a folder that exists, so a row using it as it stands cannot fail for a missing root.
    // The last row appends "/none" to get a path that is not there: that line is well formed, and
    // its exit code is 1 instead of 2.
    const std::string r = root.path().string();
    test_support::expect_bad_command_lines(
        TAROT_CARD_SERVER, {"--help"}, "tarot-card-server: ",
        {
            {{}, 2, "--root DIR is required"},
            {{"--root"}, 2, "--root needs a value"},
            {{"--root", r, "--bogus", "1"}, 2, "unknown option \"--bogus\""},
            {{"--root", r, "extra"}, 2, "unexpected argument \"extra\""},
            {{"--root", r, "--root", r}, 2, "--root given twice"},
            {{"--root", r, "--password-file", "a", "--password-file", "b"}, 2, "--password-file given twice"},
            {{"--root", r, "--max-connections", "many"},
             2,
             "--max-connections: expected a whole number, got \"many\""},
            {{"--root", r, "--max-content-bytes", "1.5"},
             2,
             "--max-content-bytes: expected a whole number, got \"1.5\""},
            {{"--root", r, "--max-content-bytes", "0"}, 2, "--max-content-bytes must be at least 1"},
            {{"--root", r, "--listen", "nohost"}, 2, "--listen: expected HOST:PORT, got \"nohost\""},
            {{"--root", r, "--listen", "127.0.0.1:x"},
             2,
             "--listen port: expected a whole number, got \"x\""},
            {{"--root", r, "--listen", "127.0.0.1:70000"}, 2, "--listen: port 70000 is above 65535"},
            {{"--root", r, "--names", "list"}, 2, "--names is used only with --key-file"},
            {{"--root", r + "/none"}, 1, "--root " + r + "/none is not a folder"},
        });
}

TEST(CardServerCommandLine, HelpIsShownBeforeTheOtherOptionsAreChecked) {
    const test_support::TempDir scratch;
    // This run gives the text that the runs below have to match.
    const test_support::ProgramRun help =
        test_support::run_program({TAROT_CARD_SERVER, "--help"}, scratch.path() / "help.out");
    // `-h` must do the same as `--help`. In the second line `--help` comes last, after a root that
    // would be refused by itself, and must still win.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-h"}, {"--root", "/none", "--help"}}) {
        std::vector<std::string> argv{TAROT_CARD_SERVER};
        argv.insert(argv.end(), args.begin(), args.end());
        const test_support::ProgramRun run = test_support::run_program(argv, scratch.path() / "run.out");
        EXPECT_EQ(run.exit_code, 0) << run.output;
        EXPECT_EQ(run.output, help.output);
    }
}

}  // namespace
