/*
 * Replaces a file by writing a hidden temporary beside it, syncing that, renaming it over the
 * target and syncing the folder. A guard object owns the temporary's descriptor and name, so an
 * exception at any step before the rename closes and deletes it. Cleanup after a killed process
 * relies on the same name pattern, so both sides build it from the shared prefix and letters.
 */
#include "server/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

namespace card_server {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void write_all(int fd, std::string_view bytes, const std::filesystem::path& path) {
    // A write may take only part of the bytes: if 4 of 10 are written, the next round sends the
    // other 6. An interrupted call is repeated with nothing dropped.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("cannot write", path);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail("cannot open folder", folder);
    const int synced = ::fsync(fd);
    ::close(fd);
    if (synced != 0) fail("cannot sync folder", folder);
}

constexpr std::string_view temporary_letters = "XXXXXX";  // mkostemp replaces them

// ".NAME." before the letters: hidden, and never the name of a served file.
[[nodiscard]] std::string temporary_prefix(const std::filesystem::path& target) {
    std::string prefix = ".";  // appended piece by piece: "." + name + "." trips a false GCC 12 warning
    prefix += target.filename().string();
    prefix += '.';
    return prefix;
}

// Deletes the temporary file unless the rename has taken it over.
class TemporaryFile {
  public:
    // The temporary shares the target's folder because a rename cannot cross file systems. For
    // "a.txt" the pattern is ".a.txt.XXXXXX"; mkostemp writes the real letters into name_, which
    // the later steps use.
    explicit TemporaryFile(const std::filesystem::path& target)
        : name_(
              (target.parent_path() / (temporary_prefix(target) + std::string(temporary_letters))).string()) {
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0) fail("cannot create a temporary file beside", target);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void write_and_sync(std::string_view bytes) {
        // mkostemp creates the file readable by its owner only; fchmod sets the exact mode,
        // whatever the umask.
        if (::fchmod(fd_, 0644) != 0) fail("cannot set the mode of", name_);
        write_all(fd_, bytes, name_);
        if (::fsync(fd_) != 0) fail("cannot sync", name_);
        const int closed = ::close(fd_);
        // Cleared before the check, so that the destructor does not close the number again after
        // another thread may have been given it.
        fd_ = -1;
        if (closed != 0) fail("cannot close", name_);
    }

    void rename_to(const std::filesystem::path& target) {
        if (::rename(name_.c_str(), target.c_str()) != 0) fail("cannot rename " + name_ + " to", target);
        renamed_ = true;
    }

  private:
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

}  // namespace

void replace_file(const std::filesystem::path& path, std::string_view bytes) {
    TemporaryFile temporary(path);
    temporary.write_and_sync(bytes);
    temporary.rename_to(path);
    // The rename is an entry in the folder, so syncing the file alone would not make it durable.
    // If this step throws, the path already holds the new bytes.
    sync_folder(path.parent_path());
}

std::size_t remove_stale_temporaries(const std::filesystem::path& path) {
    const std::string prefix = temporary_prefix(path);
    std::size_t removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Both length and prefix must fit: for "a.txt" that is 7 + 6 = 13 characters starting with
        // ".a.txt.". The last six may be any characters.
        if (name.size() != prefix.size() + temporary_letters.size() || name.rfind(prefix, 0) != 0) continue;
        std::error_code error;
        // A folder with a fitting name is passed over. An error ends the scan, and files deleted
        // before it stay deleted.
        if (entry.is_regular_file(error) && std::filesystem::remove(entry.path(), error)) ++removed;
        if (error)
            throw std::system_error(error, "cannot remove the stale temporary file " + entry.path().string());
    }
    return removed;
}

}  // namespace card_server
