// Whole-file reads with a limit: the file's kind is checked before it is opened (so that a device
// is never opened) and again on the open file (so that a file swapped in between is caught), a
// regular file's size before a byte is read, and every read stops one byte past the limit, so that
// pipes and files that grow are bounded too. POSIX calls, which Emscripten also provides.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/utf8.h"

namespace engine {
namespace {

std::string size_text(std::size_t bytes) {
    if (bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
    if (bytes % kibibyte == 0) return std::to_string(bytes / kibibyte) + " KiB";
    return std::to_string(bytes) + " bytes";
}

[[noreturn]] void too_large(std::string_view name, ReadLimit limit) {
    throw FileRefusedError(std::string(name) + ": larger than " + size_text(limit.max_bytes) +
                           ", the limit for " + std::string(limit.what));
}

// Refuses every kind but regular files and pipes.
void check_kind(const std::filesystem::path& file, mode_t mode) {
    if (S_ISREG(mode) || S_ISFIFO(mode)) return;
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "no regular file";
    throw FileRefusedError(file.string() + ": is " + kind + ", not a file");
}

class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    [[nodiscard]] int fd() const noexcept { return fd_; }

  private:
    int fd_;
};

// Reads `fd` to its end; refuses it once it gives more than the limit.
std::string read_to_end(int fd, std::string_view name, ReadLimit limit, std::size_t expected) {
    std::string bytes;
    bytes.reserve(std::min(expected, limit.max_bytes));
    char chunk[64 * kibibyte];
    for (;;) {
        const std::size_t room = limit.max_bytes - bytes.size() + 1;  // one byte past the limit
        const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, room));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(std::string(name) + ": read failed: " + std::strerror(errno));
        if (got == 0) return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.size() > limit.max_bytes) too_large(name, limit);
    }
}

}  // namespace

std::string read_file_bytes(const std::filesystem::path& file, ReadLimit limit) {
    const std::string name = file.string();
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) throw FileError(name + ": cannot open: " + std::strerror(errno));
    check_kind(file, status.st_mode);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw FileError(name + ": cannot open: " + std::strerror(errno));
    const OpenFile open(fd);
    if (::fstat(fd, &status) != 0) throw FileError(name + ": cannot open: " + std::strerror(errno));
    check_kind(file, status.st_mode);
    const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    if (S_ISREG(status.st_mode) && size > limit.max_bytes) too_large(name, limit);
    return read_to_end(fd, name, limit, size);
}

std::string read_text_file(const std::filesystem::path& file, ReadLimit limit) {
    std::string bytes = read_file_bytes(file, limit);
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (bytes.starts_with(bom)) bytes.erase(0, bom.size());
    return to_valid_utf8(bytes);
}

std::string read_standard_input(ReadLimit limit) {
    return read_to_end(STDIN_FILENO, "standard input", limit, 0);
}

}  // namespace engine
