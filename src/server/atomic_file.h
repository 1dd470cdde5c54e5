// Replacing a file so that readers see either the old or the new bytes, never a half-written file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace card_server {

// Writes `bytes` to a temporary file in the folder of `path` (mode 0644, so a static web server
// can read it), syncs it, renames it over `path` and syncs the folder, so the new file also
// survives a crash. Throws std::system_error naming the file on failure; a failure before the
// rename leaves `path` as it was.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

// Deletes the temporary files that replace_file leaves beside `path` when the process is killed
// mid-write; returns how many. Only for a folder no other writer is using.
std::size_t remove_stale_temporaries(const std::filesystem::path& path);

}  // namespace card_server
