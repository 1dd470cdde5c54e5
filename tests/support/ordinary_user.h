// Folders that may not be written, also when the tests run as root (who may write anywhere, so a
// folder's permissions alone would not stop a write).
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

// While it lives, this thread's file access is checked as an ordinary user's: under root the
// thread's file-system user and group become nobody's (setfsuid, setfsgid), which also drops
// root's power to override file permissions, for this thread only. Folders such a user must pass
// through need search permission for others (TempDir makes its folder for its owner only).
class AsOrdinaryUser {
  public:
    AsOrdinaryUser() {
        if (::geteuid() != 0) return;
        (void)::setfsgid(nobody);
        (void)::setfsuid(nobody);
        root_ = true;
    }
    ~AsOrdinaryUser() {
        if (!root_) return;
        (void)::setfsuid(0);
        (void)::setfsgid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

  private:
    static constexpr unsigned nobody = 65534;
    bool root_ = false;
};

// A folder in `parent` that nobody may write into; the chain of folders to it is opened for search.
inline std::filesystem::path read_only_folder(const std::filesystem::path& parent, const char* name) {
    namespace fs = std::filesystem;
    fs::permissions(parent, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    const fs::path folder = parent / name;
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    return folder;
}

}  // namespace test_support
