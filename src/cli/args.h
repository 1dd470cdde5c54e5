// The command line of tarot, tarot-db and tarot-card-server: options named "--name" (or a short name
// a program declares, such as "-h"), each a flag or an option with one value, and the positional
// arguments. The standard library only, since the card server uses nothing of the engine or the app.
//
//   const cli::Args args(argc, argv, {{"--help"}, {"--seed", true}});
//   if (const auto seed = args.number<std::uint64_t>("--seed")) ...
//
// An option's value is the next argument, whatever it is ("--max-connections -5" is a bad number,
// not a missing one). An option with a value may be given once; a flag may be repeated. Every fault
// is a UsageError naming the option or argument; the program prints it with its usage and exits 2.
#pragma once

#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A wrong command line: printed with the program's usage, exit code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Option {
    std::string_view name;     // "--seed"
    bool takes_value = false;  // false: a flag
};

// `text` as a whole number of type T; else a UsageError "WHAT: expected a whole number, got "TEXT"".
template <class T>
[[nodiscard]] T whole_number(std::string_view text, std::string_view what) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw UsageError(std::string(what) + ": expected a whole number, got \"" + std::string(text) + "\"");
    return value;
}

class Args {
  public:
    // The arguments after the program's name. Throws UsageError for an unknown option, an option
    // without its value and an option with a value given twice.
    Args(const std::vector<std::string>& args, const std::vector<Option>& known);
    Args(int argc, char** argv, const std::vector<Option>& known);

    [[nodiscard]] bool flag(std::string_view name) const { return values_.count(name) != 0; }
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
    // The value as a whole number (whole_number), or nothing when the option is not given.
    template <class T>
    [[nodiscard]] std::optional<T> number(std::string_view name) const {
        const std::optional<std::string> text = value(name);
        if (!text) return std::nullopt;
        return whole_number<T>(*text, name);
    }
    [[nodiscard]] const std::vector<std::string>& positional() const noexcept { return positional_; }
    // Throws UsageError unless there are between min and max positional arguments.
    void expect_positional(std::size_t min, std::size_t max) const;

  private:
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> positional_;
};

}  // namespace cli
