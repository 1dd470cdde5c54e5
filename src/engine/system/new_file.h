// Files written whole, without following or clobbering anything planted in their folder: the
// pictures a user saves and the screenshots a run takes.
//
// The bytes go first to a temporary file beside the target, ".NAME.<16 hex digits>.part", its name
// drawn from the operating system's random source and created exclusively, never through a link
// (O_CREAT | O_EXCL | O_NOFOLLOW); it is written, synced and closed. Only then does it take its
// name, in one step, so the file appears whole or not at all:
// - write_new_file takes the wanted name or, when that is taken, the first free one of STEM_2.EXT,
//   STEM_3.EXT, ...: a rename that refuses to replace (renameat2 RENAME_NOREPLACE; a hard link on a
//   file system without it), so two writers never get the same name and nothing is overwritten;
// - replace_file renames over the name: whatever was there, a file or a link, is replaced, and a
//   link's target is left alone.
// On every failure the temporary file is removed again.
//
// Library: POSIX open, write, fsync, link; Linux renameat2.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

// What kind of failure kept a file from being written, for a message to the user.
enum class WriteFault {
    no_space,      // the disk or the user's quota is full (ENOSPC, EDQUOT)
    not_writable,  // the folder or the disk may not be written (EACCES, EPERM, EROFS)
    other,
};

struct WriteFailure {
    WriteFault fault = WriteFault::other;
    std::string text;  // what failed, naming the file, and the system's reason
};

[[nodiscard]] WriteFault fault_of(int os_error);

// Writes every byte to `fd`, syncs it and closes it (also on failure). False, with `failure` naming
// `file`, when the system refuses.
[[nodiscard]] bool write_and_close(int fd, const std::filesystem::path& file, std::string_view bytes,
                                   WriteFailure& failure);

// The name the file took (its folder made when missing), or nullopt with `failure`.
[[nodiscard]] std::optional<std::filesystem::path> write_new_file(const std::filesystem::path& file,
                                                                  std::string_view bytes,
                                                                  WriteFailure& failure);
// True when the file now holds the bytes; false with `failure`.
[[nodiscard]] bool replace_file(const std::filesystem::path& file, std::string_view bytes,
                                WriteFailure& failure);

}  // namespace engine::detail
