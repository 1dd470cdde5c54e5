// The automation script of `tarot --headless --script FILE`: one command a line, `#` comments.
// The commands and what they print are in docs/automation.md.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"

namespace engine::detail {

class ScriptError : public Error {
  public:
    using Error::Error;
};

// A step that fails while the script runs (an expectation not met, an object not found): the run
// prints it with the file and line of the step and ends with exit code 1.
class StepFailed : public Error {
  public:
    using Error::Error;
};

struct ScriptLine {
    int number = 0;                  // 1-based line in the file
    std::string text;                // the line as written, trimmed
    std::vector<std::string> words;  // the command's words; quoted texts unescaped
    std::vector<double>
        numbers;       // for `wait`, `until`, `tap X Y`, `swipe`, `wheel`, `resize`: the numbers, checked
    std::string rest;  // for `store set`, `type`: the value (rest of line or unescaped quote)
};

// Reads and checks every line. Throws ScriptError naming the file and line of the first fault, and
// FileError (platform/files.h) for a file that cannot be read, is no file or is larger than 1 MiB.
[[nodiscard]] std::vector<ScriptLine> parse_script(const std::filesystem::path& file);
// The same for a text (tests).
[[nodiscard]] std::vector<ScriptLine> parse_script_text(std::string_view text, std::string_view file_name);

}  // namespace engine::detail
