// tarot-db: the command-line twin of the upload tool. Each command is one entry of the table in
// tarot_db_main.cpp and one function in its own file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/args.h"

namespace tarot_db {

// A command's command line (after the command's name); a wrong one is a UsageError, printed with
// the command's usage, exit code 2.
using cli::Args;
using cli::UsageError;

struct Command {
    std::string_view name;
    std::string_view summary;  // one line for the command list
    std::string_view usage;    // the command's --help text
    std::vector<cli::Option> options;
    int (*run)(const Args& args);  // 0 on success; throws on failure
};

int run_check(const Args& args);
int run_encrypt(const Args& args);
int run_decrypt(const Args& args);
int run_reading(const Args& args);
int run_publish(const Args& args);
int run_journal(const Args& args);
int run_verify(const Args& args);

// The pass phrase: the file named by --key-file (one trailing line end dropped), else the setting
// cryto_pw of the settings (--settings FILE overriding the shipped defaults).
[[nodiscard]] std::string pass_phrase(const Args& args);
// The name list: the file named by --names, else the built-in list.
[[nodiscard]] std::vector<std::string> name_list(const Args& args);

}  // namespace tarot_db
