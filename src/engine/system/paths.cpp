// Assets, data and pictures folders. The data folder defaults to the per-user data folder of the
// XDG base directory rules. The assets folder defaults to the one of the installation the program
// runs from, found from the program's own path (/proc/self/exe), else to the build folder's link to
// the source tree's.
//
// Libraries: POSIX (posix_spawnp, for xdg-user-dir).
#include "platform/paths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/system/assets_folder.h"
#include "platform/files.h"

namespace engine {
namespace {

struct Folder {
    std::filesystem::path path;
    bool resolved = false;
    bool created = false;
    bool chosen = false;  // given to this run rather than the default
};

Folder& assets_folder() {
    static Folder f;
    return f;
}

Folder& data_folder() {
    static Folder f;
    return f;
}

std::filesystem::path default_assets_dir() {
    if (const char* env = std::getenv("TAROT_ASSETS"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        throw FileError("assets folder: cannot read this program's path (/proc/self/exe: " + ec.message() +
                        "); set TAROT_ASSETS to the assets folder");
    return detail::assets_dir_beside(program.parent_path());
}

std::filesystem::path default_data_dir() {
    if (const char* env = std::getenv("TAROT_DATA_DIR"); env && *env) {
        data_folder().chosen = true;
        return env;
    }
    // $XDG_DATA_HOME when it is an absolute path (the rules ignore a relative one), else
    // ~/.local/share; in it Brontal/Tarot/, the folder SDL_GetPrefPath("Brontal", "Tarot") names.
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local/share";
    else
        throw FileError("data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir FOLDER");
    return base / "Brontal" / "Tarot" / "";
}

}  // namespace

const std::filesystem::path& assets_dir() {
    Folder& f = assets_folder();
    if (!f.resolved) {
        f.path = default_assets_dir();
        f.resolved = true;
    }
    return f.path;
}

void set_assets_dir(std::filesystem::path dir) { assets_folder() = {std::move(dir), true, true}; }

const std::filesystem::path& data_dir() {
    Folder& f = data_folder();
    if (!f.resolved) {
        f.path = default_data_dir();
        f.resolved = true;
    }
    if (!f.created) {
        std::error_code ec;
        std::filesystem::create_directories(f.path, ec);
        if (ec) throw FileError("data folder " + f.path.string() + ": cannot create it: " + ec.message());
        f.created = true;
    }
    return f.path;
}

void set_data_dir(std::filesystem::path dir) { data_folder() = {std::move(dir), true, false, true}; }

bool data_dir_chosen() {
    (void)data_dir();
    return data_folder().chosen;
}

namespace {

std::filesystem::path home_dir() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

// The first line that `xdg-user-dir PICTURES` prints; empty when it cannot run or prints nothing
// (always in a browser, where a page runs no programs).
std::string xdg_user_dir_pictures() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir", which[] = "PICTURES";
    char* argv[] = {program, which, nullptr};
    pid_t pid = -1;
    const bool started = posix_spawnp(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; started && (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (!started || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return text.substr(0, text.find('\n'));
#endif
}

}  // namespace

namespace detail {

std::filesystem::path assets_dir_beside(const std::filesystem::path& program_dir) {
    const std::filesystem::path installed = (program_dir / TAROT_INSTALLED_ASSETS).lexically_normal();
    const std::filesystem::path built = program_dir / "assets";
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
    if (std::filesystem::is_directory(built, ec)) return built;
    throw FileError("assets folder: neither " + installed.string() + " (installed) nor " + built.string() +
                    " (a build folder's link) is a folder; set TAROT_ASSETS to the assets folder");
}

}  // namespace detail

std::filesystem::path user_pictures_dir() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) {
        const std::string dir = env;
        if (dir.starts_with("$HOME/")) return home_dir() / dir.substr(6);  // as user-dirs.dirs writes it
        // The XDG rules: a relative path is invalid and ignored, not taken from the working folder.
        if (std::filesystem::path(dir).is_absolute()) return dir;
    }
    // xdg-user-dir names the home folder itself when no pictures folder is set.
    const std::filesystem::path named = xdg_user_dir_pictures();
    if (named.is_absolute() && named.lexically_normal() != home_dir().lexically_normal()) return named;
    return home_dir() / "Pictures";
}

}  // namespace engine
