// Whole-file reads.
#pragma once

#include <filesystem>
#include <string>

#include "platform/error.h"

namespace engine {

class FileError : public Error {
  public:
    using Error::Error;
};

// The whole file as UTF-8 text: a byte-order mark at its start is skipped and byte sequences that
// are not UTF-8 become U+FFFD. Throws FileError naming the path and the reason.
[[nodiscard]] std::string read_text_file(const std::filesystem::path& file);

}  // namespace engine
