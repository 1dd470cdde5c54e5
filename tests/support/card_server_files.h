// The two files a card server root serves (ROOT/Brontal/zendri/...), and the server's request log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "dbtext/card_server_paths.h"
#include "support/programs.h"

namespace test_support {

// Lets a test write and read a card server's files directly on disk, and count requests in its
// log. The constructor creates the card folder under the root, so it exists before the first
// write. Reading a file not yet written gives an empty string.
class CardServerFiles {
  public:
    explicit CardServerFiles(std::filesystem::path root) : folder_(std::move(root) / dbtext::card_folder) {
        std::filesystem::create_directories(folder_);
    }
    void write_data(std::string_view enciphered) const { write(dbtext::data_file, enciphered); }
    void write_timestamp(std::string_view timestamp) const { write(dbtext::timestamp_file, timestamp); }
    [[nodiscard]] std::string data() const { return read_file(folder_ / dbtext::data_file); }
    [[nodiscard]] std::string timestamp() const { return read_file(folder_ / dbtext::timestamp_file); }

  private:
    void write(const char* name, std::string_view bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the call returns.
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::filesystem::path folder_;
};

// How many requests for `path` ("/Brontal/zendri/tarot_infos.txt") the server's log holds.
[[nodiscard]] inline std::size_t requests_in_log(const std::filesystem::path& log, std::string_view path) {
    std::istringstream lines(read_file(log));
    std::size_t count = 0;
    // The space after the path keeps a longer path that merely begins with it from being counted.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("POST " + std::string(path) + " ", 0) == 0) ++count;
    return count;
}

}  // namespace test_support
