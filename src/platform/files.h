// Whole-file reads, each bounded by a limit suited to what the file is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace engine {

class FileError : public Error {
  public:
    using Error::Error;
};

// A file that a read refuses: no regular file (a folder, a device, a socket) or larger than the
// read's limit. The caller named the wrong file, so programs treat it as a bad command line.
class FileRefusedError : public FileError {
  public:
    using FileError::FileError;
};

// The most a read takes from one file, and what the file is, for the error ("a script").
struct ReadLimit {
    std::size_t max_bytes;
    std::string_view what;
};

inline constexpr std::size_t kibibyte = 1024;
inline constexpr std::size_t mebibyte = 1024 * kibibyte;

// What a read of a file the program ships or writes itself takes at most.
inline constexpr ReadLimit any_text_file{16 * mebibyte, "a text file"};

// The file's bytes as they are. Regular files and pipes (a shell's `<(command)`) are read; anything
// else is refused before it is opened. Throws FileRefusedError for a file of another kind or one
// larger than the limit ("PATH: larger than 1 MiB, the limit for a script"), FileError naming the
// path and the reason when it cannot be opened or read.
[[nodiscard]] std::string read_file_bytes(const std::filesystem::path& file, ReadLimit limit);

// The whole file as UTF-8 text: a byte-order mark at its start is skipped and byte sequences that
// are not UTF-8 become U+FFFD. Throws as read_file_bytes.
[[nodiscard]] std::string read_text_file(const std::filesystem::path& file, ReadLimit limit = any_text_file);

// Standard input's bytes up to its end, whatever it is (a file, a pipe, a terminal). Throws
// FileRefusedError ("standard input: larger than ...") beyond the limit, FileError when it cannot be
// read.
[[nodiscard]] std::string read_standard_input(ReadLimit limit);

}  // namespace engine
