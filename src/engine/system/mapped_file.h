// A file mapped read-only into memory (mmap): its pages are read when first touched and shared with
// the system's file cache, so a large file (a font) costs the memory of the parts in use, and
// reading it costs no system call per access. Unmapped when the object goes.
//
// Library: the C library's mmap.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine::detail {

class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the whole of `file`. False, with the system's reason in `error`, when it cannot (an
    // empty file cannot be mapped either).
    [[nodiscard]] bool open(const std::filesystem::path& file, std::string& error);
    [[nodiscard]] const void* data() const noexcept { return data_; }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine::detail
