// Files written whole under a name of their own (engine/system/new_file.h).
#include "engine/system/new_file.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2, RENAME_NOREPLACE
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>

#include "platform/random.h"

namespace engine::detail {
namespace {

namespace fs = std::filesystem;

constexpr int max_names = 1000;  // STEM.EXT and STEM_2.EXT to STEM_1000.EXT

WriteFailure failed(int os_error, const std::string& what) {
    return {fault_of(os_error), what + ": " + std::generic_category().message(os_error)};
}

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// A fresh name for the temporary file of `file`: ".NAME.<16 hex digits>.part" beside it.
fs::path temporary_name(const fs::path& file) {
    const auto bytes = os_random_bytes();
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < 8; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return file.parent_path() / ("." + file.filename().string() + "." + hex + ".part");
}

// The temporary file of `file`, open for writing, its folder made when missing; -1 with `failure`.
int open_temporary(const fs::path& file, fs::path& temp, WriteFailure& failure) {
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        failure = {fault_of(ec.value()), "cannot make the folder " + quoted(folder) + ": " + ec.message()};
        return -1;
    }
    try {
        for (int attempt = 0; attempt < 8; ++attempt) {
            temp = temporary_name(file);
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) return fd;
            if (const int error = errno; error != EEXIST) {
                failure = failed(error, "cannot create a temporary file " + quoted(temp));
                return -1;
            }
        }
        failure = {WriteFault::other, "cannot create a temporary file beside " + quoted(file) +
                                          ": every random name tried was taken"};
    } catch (const std::exception& e) {  // no random bytes from the system
        failure = {WriteFault::other,
                   "cannot name a temporary file beside " + quoted(file) + ": " + e.what()};
    }
    return -1;
}

fs::path numbered(const fs::path& file, int n) {
    return file.parent_path() / (file.stem().string() + "_" + std::to_string(n) + file.extension().string());
}

// Gives `temp` the name `name` unless something has that name already: 0, or the errno of the
// failure (EEXIST when the name is taken). `no_replace_rename` is cleared, for good, on a file
// system that has no such rename; a hard link then does the same.
int take_name(const fs::path& temp, const fs::path& name, bool& no_replace_rename) {
#ifdef RENAME_NOREPLACE  // glibc's; a browser's file system has only the hard link
    if (no_replace_rename) {
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
        if (errno != EINVAL && errno != ENOSYS) return errno;
        no_replace_rename = false;
    }
#else
    no_replace_rename = false;
#endif
    if (::link(temp.c_str(), name.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
}

}  // namespace

WriteFault fault_of(int os_error) {
    switch (os_error) {
        case ENOSPC:
        case EDQUOT:
            return WriteFault::no_space;
        case EACCES:
        case EPERM:
        case EROFS:
            return WriteFault::not_writable;
        default:
            return WriteFault::other;
    }
}

bool write_and_close(int fd, const fs::path& file, std::string_view bytes, WriteFailure& failure) {
    const auto fail = [&](int os_error, const char* what) {
        failure = failed(os_error, "cannot write " + quoted(file) + what);
        ::close(fd);
        return false;
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : EIO, "");
        done += static_cast<std::size_t>(n);
    }
    // A special file (a device) cannot be synced: EINVAL.
    if (::fsync(fd) != 0 && errno != EINVAL) return fail(errno, " to the disk");
    if (::close(fd) != 0) {
        const int error = errno;
        failure = failed(error, "cannot write " + quoted(file) + " to the disk");
        return false;
    }
    return true;
}

std::optional<fs::path> write_new_file(const fs::path& file, std::string_view bytes, WriteFailure& failure) {
    fs::path temp;
    const int fd = open_temporary(file, temp, failure);
    if (fd < 0) return std::nullopt;
    if (!write_and_close(fd, temp, bytes, failure)) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    bool no_replace_rename = true;
    for (int n = 1; n <= max_names; ++n) {
        const fs::path name = n == 1 ? file : numbered(file, n);
        const int error = take_name(temp, name, no_replace_rename);
        if (error == 0) return name;
        if (error != EEXIST) {
            failure = failed(error, "cannot give " + quoted(temp) + " the name " + quoted(name));
            ::unlink(temp.c_str());
            return std::nullopt;
        }
    }
    failure = {WriteFault::other, "cannot save " + quoted(file) + ": it and the names up to " +
                                      quoted(numbered(file, max_names)) + " are all taken"};
    ::unlink(temp.c_str());
    return std::nullopt;
}

bool replace_file(const fs::path& file, std::string_view bytes, WriteFailure& failure) {
    fs::path temp;
    const int fd = open_temporary(file, temp, failure);
    if (fd < 0) return false;
    if (!write_and_close(fd, temp, bytes, failure)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        failure = failed(error, "cannot give " + quoted(temp) + " the name " + quoted(file));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::detail
