// tarot-db: the command-line twin of the upload tool. Each command is one entry of the table in
// tarot_db_main.cpp and one function in its own file.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarot_db {

// A wrong command line: printed with the command's usage, exit code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string_view name;  // "--names"
    bool takes_value;
};

// The command line after the command's name.
class Args {
  public:
    // Throws UsageError for an unknown option or an option without its value.
    Args(const std::vector<std::string>& argv, const std::vector<OptionSpec>& known);
    [[nodiscard]] bool flag(std::string_view name) const { return values_.count(std::string(name)) != 0; }
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
    [[nodiscard]] const std::vector<std::string>& positional() const noexcept { return positional_; }
    // Throws UsageError unless there are between min and max positional arguments.
    void expect_positional(std::size_t min, std::size_t max) const;

  private:
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> positional_;
};

struct Command {
    std::string_view name;
    std::string_view summary;  // one line for the command list
    std::string_view usage;    // the command's --help text
    std::vector<OptionSpec> options;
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
