// cli::Args: flags, options with values, positional arguments and the faults of a command line.
#include "cli/args.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// An entry without a second member is a flag; true marks an option that takes a value.
const std::vector<cli::Option> known = {{"--help"}, {"-h"}, {"--seed", true}, {"--root", true}};

// Gives the message of the first fault, or an empty text when there is none. Three steps can
// throw, in this order: parsing, the check for at most one positional argument, and reading --seed
// as a 32-bit unsigned number. A missing --seed is no fault, as number then returns nullopt.
std::string fault_of(const std::vector<std::string>& args) {
    try {
        const cli::Args parsed(args, known);
        parsed.expect_positional(0, 1);
        (void)parsed.number<std::uint32_t>("--seed");
    } catch (const cli::UsageError& e) {
        return e.what();
    }
    return "";
}

TEST(Args, FlagsValuesAndPositionalArgumentsAreTakenInAnyOrder) {
    // The flag --help stands here twice on purpose: a flag may be repeated, while an option with a
    // value may not.
    const cli::Args args({"in.tsv", "--seed", "7", "--help", "-h", "--help", "out.tsv"}, known);
    EXPECT_TRUE(args.flag("--help"));
    EXPECT_TRUE(args.flag("-h"));
    EXPECT_FALSE(args.flag("--root"));
    EXPECT_EQ(args.value("--seed"), "7");
    EXPECT_EQ(args.number<int>("--seed"), 7);
    EXPECT_EQ(args.value("--root"), std::nullopt);
    EXPECT_EQ(args.number<int>("--root"), std::nullopt);
    EXPECT_EQ(args.positional(), (std::vector<std::string>{"in.tsv", "out.tsv"}));
}

TEST(Args, AValueIsTheNextArgumentWhateverItIs) {
    // --root takes "--help" as its value, so the flag counts as not given; in the same way "-5" is
    // the seed and not an option.
    const cli::Args args({"--root", "--help", "--seed", "-5"}, known);
    EXPECT_EQ(args.value("--root"), "--help");
    EXPECT_FALSE(args.flag("--help"));
    EXPECT_EQ(args.value("--seed"), "-5");
    EXPECT_EQ(args.number<int>("--seed"), -5);
}

TEST(Args, TheProgramNameIsSkipped) {
    char program[] = "tarot", seed[] = "--seed", seven[] = "7";
    char* argv[] = {program, seed, seven, nullptr};
    const cli::Args args(3, argv, known);
    EXPECT_EQ(args.value("--seed"), "7");
    EXPECT_TRUE(args.positional().empty());
    // With a count of 0 there is no program name to skip, and the result must simply be empty.
    EXPECT_TRUE(cli::Args(0, argv, known).positional().empty());
}

TEST(Args, WrongCommandLinesAreUsageErrorsNamingTheFault) {
    // An empty fault means that the line is accepted. "4294967295" is the largest value that fits,
    // so one more is refused, as is "-1". Repeating a value option is a fault even with the same
    // value. "-x" counts as a positional argument, so it is refused only for being the second.
    const struct {
        std::vector<std::string> args;
        std::string fault;
    } cases[] = {
        {{}, ""},
        {{"--seed", "4294967295", "file"}, ""},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--seed=7"}, "unknown option \"--seed=7\""},
        {{"--"}, "unknown option \"--\""},
        {{"--root"}, "--root needs a value"},
        {{"--help", "--seed"}, "--seed needs a value"},
        {{"--root", "a", "--root", "b"}, "--root given twice"},
        {{"--root", "a", "--root", "a"}, "--root given twice"},
        {{"a", "b"}, "unexpected argument \"b\""},
        {{"a", "-x"}, "unexpected argument \"-x\""},
        {{"--seed", ""}, "--seed: expected a whole number, got \"\""},
        {{"--seed", "x"}, "--seed: expected a whole number, got \"x\""},
        {{"--seed", "12abc"}, "--seed: expected a whole number, got \"12abc\""},
        {{"--seed", " 12"}, "--seed: expected a whole number, got \" 12\""},
        {{"--seed", "1.5"}, "--seed: expected a whole number, got \"1.5\""},
        {{"--seed", "1e3"}, "--seed: expected a whole number, got \"1e3\""},
        {{"--seed", "-1"}, "--seed: expected a whole number, got \"-1\""},
        {{"--seed", "4294967296"}, "--seed: expected a whole number, got \"4294967296\""},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The brackets keep empty arguments and leading spaces visible in the trace of a failed
        // case.
        for (const std::string& a : c.args) shown += " [" + a + "]";
        SCOPED_TRACE("arguments:" + shown);
        EXPECT_EQ(fault_of(c.args), c.fault);
    }
}

TEST(Args, TooFewPositionalArgumentsAreMissing) {
    const cli::Args args({"one"}, known);
    EXPECT_NO_THROW(args.expect_positional(1, 1));
    try {
        // One argument is given and at least two are asked for, so this must throw; the FAIL after
        // it is reached only if it does not.
        args.expect_positional(2, 3);
        FAIL() << "two arguments were expected";
    } catch (const cli::UsageError& e) {
        EXPECT_STREQ(e.what(), "missing argument");
    }
}

}  // namespace
