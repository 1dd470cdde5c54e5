// Tables of wrong command lines for the built programs: each case runs the program and checks its
// exit code, the first line it prints ("PROGRAM: what is wrong") and, for a usage error (exit 2),
// that the usage follows: the start of the program's (or command's) --help text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/programs.h"
#include "support/temp_dir.h"

namespace test_support {

struct BadCommandLine {
    std::vector<std::string> args;  // after the program's name
    int exit_code = 2;
    std::string message;  // the first line of the output, after the program's prefix
};

// `program` is the path of the program; `prefix` starts each error line ("tarot-db check: ");
// `help_args` ask for the help whose start must follow a usage error ({"--help"}, {"check", "--help"}).
inline void expect_bad_command_lines(const std::string& program, const std::vector<std::string>& help_args,
                                     const std::string& prefix, const std::vector<BadCommandLine>& cases) {
    const TempDir scratch;
    std::vector<std::string> help_argv{program};
    help_argv.insert(help_argv.end(), help_args.begin(), help_args.end());
    const ProgramRun help = run_program(help_argv, scratch.path() / "help.out");
    ASSERT_EQ(help.exit_code, 0) << help.output;
    ASSERT_EQ(help.output.rfind("usage: ", 0), 0u) << help.output;
    for (const BadCommandLine& c : cases) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const std::string& a : c.args) shown += " [" + a + "]";
        SCOPED_TRACE("arguments:" + shown);
        const ProgramRun run = run_program(argv, scratch.path() / "run.out");
        EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
        const std::string first_line = prefix + c.message + "\n";
        ASSERT_EQ(run.output.substr(0, first_line.size()), first_line) << run.output;
        const std::string usage = run.output.substr(first_line.size());
        if (c.exit_code == 2) {
            EXPECT_EQ(usage.rfind("usage: ", 0), 0u) << run.output;
            EXPECT_EQ(help.output.rfind(usage, 0), 0u) << "not the start of the help text:\n" << usage;
        } else {
            EXPECT_EQ(usage, "") << run.output;
        }
    }
}

}  // namespace test_support
