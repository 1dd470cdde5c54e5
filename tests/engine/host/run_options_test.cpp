// The runner's wrong command lines, run as the real program: exit 2, "tarot: " and the fault, then
// the usage. Nothing starts: no backend, no data folder written.
#include <gtest/gtest.h>

#include "support/command_lines.h"

namespace {

// Each case holds the arguments, the expected exit code and the fault text. All but the first
// begin with --headless, and each is meant to have one fault, so the message can name only that.
TEST(TarotCommandLine, WrongCommandLinesExit2NamingTheFault) {
    // Some cases guard the parser's finer rules. --help does not hide a later unknown option.
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number holds, and must not
    // wrap to 0. "0x10" is a size split at the "x", width 0 and height 10, not a hexadecimal
    // number.
    test_support::expect_bad_command_lines(
        TAROT_APP_PROGRAM, {"--help"}, "tarot: ",
        {
            {{"--sceen", "test"}, 2, "unknown option \"--sceen\""},
            {{"--headless", "--help", "--bogus"}, 2, "unknown option \"--bogus\""},
            {{"--headless", "--scene"}, 2, "--scene needs a value"},
            {{"--headless", "extra"}, 2, "unexpected argument \"extra\""},
            {{"--headless", "--seed", "x"}, 2, "--seed: expected a whole number, got \"x\""},
            {{"--headless", "--seed", "-1"}, 2, "--seed: expected a whole number, got \"-1\""},
            {{"--headless", "--seed", "18446744073709551616"},
             2,
             "--seed: expected a whole number, got \"18446744073709551616\""},
            {{"--headless", "--frames", "1.5"}, 2, "--frames: expected a whole number, got \"1.5\""},
            {{"--headless", "--size", "10"}, 2, "--size: expected WIDTHxHEIGHT, got \"10\""},
            {{"--headless", "--size", "axb"}, 2, "--size: expected a whole number, got \"a\""},
            {{"--headless", "--size", "0x10"}, 2, "--size: both sides must be above 0"},
            {{"--headless", "--offscreen"}, 2, "--headless and --offscreen exclude each other"},
            {{"--headless", "--seed", "1", "--seed", "2"}, 2, "--seed given twice"},
            {{"--headless", "--script", "a.tarot", "--script", "b.tarot"}, 2, "--script given twice"},
        });
}

}  // namespace
