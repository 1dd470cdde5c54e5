// cli::Args (cli/args.h): one pass over the arguments, each checked against the declared options.
#include "cli/args.h"

#include <algorithm>

namespace cli {

// An option that takes a value consumes the next argument by ++i, so with --seed declared that
// way, "--seed --help" stores "--help" as its value and sets no help flag.
Args::Args(const std::vector<std::string>& args, const std::vector<Option>& known) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto option =
            std::find_if(known.begin(), known.end(), [&](const Option& o) { return o.name == a; });
        if (option == known.end()) {
            // Only an undeclared "--" word is refused; an undeclared "-x" or "-5" becomes
            // positional.
            if (a.starts_with("--")) throw UsageError("unknown option \"" + a + "\"");
            positional_.push_back(a);
        } else if (!option->takes_value) {
            values_[a] = "";
        } else if (i + 1 >= args.size()) {
            throw UsageError(a + " needs a value");
        } else if (!values_.emplace(a, args[++i]).second) {
            throw UsageError(a + " given twice");
        }
    }
}

// With argc 0 the range is empty instead of starting past its end.
Args::Args(int argc, char** argv, const std::vector<Option>& known)
    : Args(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), known) {}

std::optional<std::string> Args::value(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Args::expect_positional(std::size_t min, std::size_t max) const {
    if (positional_.size() < min) throw UsageError("missing argument");
    // More than max entries exist here, so index max is the first surplus one: with max 1, "a b c"
    // names "b".
    if (positional_.size() > max) throw UsageError("unexpected argument \"" + positional_[max] + "\"");
}

}  // namespace cli
