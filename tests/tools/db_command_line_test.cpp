// tarot-db's wrong command lines, run as the real program: exit 2, the fault named after the
// command's name, then the command's usage.
#include <gtest/gtest.h>

#include "support/command_lines.h"

namespace {

using test_support::expect_bad_command_lines;

// With no known command to name, the prefix is the bare program name and the usage comes from the
// top-level --help. "--check" in first place is reported as an unknown command, not as an unknown
// option.
TEST(TarotDbCommandLine, AnUnknownCommandShowsTheCommandList) {
    expect_bad_command_lines(TAROT_DB_PROGRAM, {"--help"}, "tarot-db: ",
                             {{{"frobnicate"}, 2, "unknown command \"frobnicate\""},
                              {{"--check"}, 2, "unknown command \"--check\""}});
}

// check takes one file: with none the argument is missing, and with two the second is the one
// named. "--dump=yes" is quoted back whole, so the text after the equals sign is not split off. A
// repeated --names is a fault rather than the last value winning.
TEST(TarotDbCommandLine, WrongArgumentsOfCheckExit2) {
    expect_bad_command_lines(
        TAROT_DB_PROGRAM, {"check", "--help"}, "tarot-db check: ",
        {
            {{"check"}, 2, "missing argument"},
            {{"check", "a.tsv", "b.tsv"}, 2, "unexpected argument \"b.tsv\""},
            {{"check", "a.tsv", "--bogus"}, 2, "unknown option \"--bogus\""},
            {{"check", "a.tsv", "--dump=yes"}, 2, "unknown option \"--dump=yes\""},
            {{"check", "a.tsv", "--names"}, 2, "--names needs a value"},
            {{"check", "a.tsv", "--names", "x", "--names", "y"}, 2, "--names given twice"},
        });
}

// The whole text of a seed has to be a number: "12abc" is not read as 12, and "-1" is not wrapped
// round to a large unsigned value. "LOVE" begins two category names but is not taken as short for
// either. The message is compared with its list of names, so a category added or respelt in the
// program has to change here too.
TEST(TarotDbCommandLine, WrongArgumentsOfReadingExit2) {
    expect_bad_command_lines(
        TAROT_DB_PROGRAM, {"reading", "--help"}, "tarot-db reading: ",
        {
            {{"reading", "--seed", "x"}, 2, "--seed: expected a whole number, got \"x\""},
            {{"reading", "--seed", "12abc"}, 2, "--seed: expected a whole number, got \"12abc\""},
            {{"reading", "--seed", "-1"}, 2, "--seed: expected a whole number, got \"-1\""},
            {{"reading", "--seed", "1", "--seed", "2"}, 2, "--seed given twice"},
            {{"reading", "--category", "LOVE"},
             2,
             "unknown category \"LOVE\" (LOVE_COUPLE, LOVE_SIGNLE, WEALTH, DAY or MONTH)"},
            {{"reading", "a.tsv", "b.tsv"}, 2, "unexpected argument \"b.tsv\""},
        });
}

// encrypt takes no file argument, and its two sources of the key exclude each other. --key is
// unknown even though --key-file begins with it, so options are not matched by their beginnings.
TEST(TarotDbCommandLine, WrongArgumentsOfTheCipherCommandsExit2) {
    expect_bad_command_lines(
        TAROT_DB_PROGRAM, {"encrypt", "--help"}, "tarot-db encrypt: ",
        {
            {{"encrypt", "plain.txt"}, 2, "unexpected argument \"plain.txt\""},
            {{"encrypt", "--key-file", "a", "--settings", "b"},
             2,
             "give either --key-file or --settings, not both"},
            {{"encrypt", "--key-file", "a", "--key-file", "b"}, 2, "--key-file given twice"},
            {{"encrypt", "--key", "vorb-3qq5-nalu41"}, 2, "unknown option \"--key\""},
        });
    // decrypt needs a call of its own because the help arguments and the message prefix hold for
    // one command at a time.
    expect_bad_command_lines(TAROT_DB_PROGRAM, {"decrypt", "--help"}, "tarot-db decrypt: ",
                             {{{"decrypt", "--settings"}, 2, "--settings needs a value"}});
}

TEST(TarotDbCommandLine, WrongArgumentsOfPublishExit2) {
    expect_bad_command_lines(
        TAROT_DB_PROGRAM, {"publish", "--help"}, "tarot-db publish: ",
        {
            {{"publish"}, 2, "missing argument"},
            {{"publish", "a.tsv"}, 2, "--server URL is required"},
            {{"publish", "a.tsv", "--server", "127.0.0.1:8787"},
             2,
             "--server: expected the server's base address, such as https://cards.example, got "
             "\"127.0.0.1:8787\""},
            {{"publish", "a.tsv", "--server", "http://a", "--server", "http://b"}, 2, "--server given twice"},
        });
}

// csv and json are each accepted formats, so the second case fails for the repetition alone.
TEST(TarotDbCommandLine, WrongArgumentsOfJournalAndVerifyExit2) {
    expect_bad_command_lines(
        TAROT_DB_PROGRAM, {"journal", "--help"}, "tarot-db journal: ",
        {
            {{"journal", "--format", "xml"}, 2, "--format must be text, csv or json, not \"xml\""},
            {{"journal", "--format", "csv", "--format", "json"}, 2, "--format given twice"},
            {{"journal", "store.sqlite3"}, 2, "unexpected argument \"store.sqlite3\""},
        });
    // "0123" shows that the message counts the characters it got. The last case gives a seed of
    // full length, so that the missing value of --commitment is the fault left to report.
    expect_bad_command_lines(
        TAROT_DB_PROGRAM, {"verify", "--help"}, "tarot-db verify: ",
        {
            {{"verify"}, 2, "missing argument"},
            {{"verify", "0123"}, 2, "a seed is 32 hexadecimal digits, got 4 characters"},
            {{"verify", "000000000000000dc000000000000000", "--commitment"}, 2, "--commitment needs a value"},
        });
}

}  // namespace
