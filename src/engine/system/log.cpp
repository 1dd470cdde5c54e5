// The debug log: each line goes to the sink (standard error unless replaced) and to the log file,
// log.txt in the data folder unless set_log_file chose another. Lines are written whole under a
// lock, because web requests finishing in the background may log too.
//
// The first time a process writes a log file, it starts it anew and keeps the one before as
// log.1.txt (replacing an older one), so the log holds one run and the one before, whatever the
// number of starts.
#include "platform/log.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/paths.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
    std::optional<std::filesystem::path> chosen_file;  // set_log_file's choice; none: follow data_dir()
    std::filesystem::path open_path;
    std::ofstream file;
    std::set<std::filesystem::path> begun;  // files this process has started anew
    bool reported_failure = false;
};

LogState& state() {
    static LogState s;
    return s;
}

std::filesystem::path wanted_file(LogState& s) {
    if (s.chosen_file) return *s.chosen_file;
    try {
        return data_dir() / "log.txt";
    } catch (const std::exception& e) {
        if (!s.reported_failure)
            std::cerr << "log: no data folder, log.txt not written: " << e.what() << '\n';
        s.reported_failure = true;
        return {};
    }
}

// log.txt -> log.1.txt
std::filesystem::path previous_of(const std::filesystem::path& file) {
    return file.parent_path() / (file.stem().string() + ".1" + file.extension().string());
}

// Opens `path` for this process: anew, with the previous run's file kept, the first time; then
// appending. When the previous file cannot be put aside, it is appended to rather than lost.
void open_file(LogState& s, const std::filesystem::path& path) {
    std::ios::openmode mode = std::ios::app | std::ios::binary;
    if (s.begun.insert(path).second) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, previous_of(path), ec);
        if (!ec)
            mode = std::ios::trunc | std::ios::binary;
        else
            std::cerr << "log: cannot keep " << path << " as " << previous_of(path) << ": " << ec.message()
                      << '\n';
    }
    s.file.open(path, std::ios::out | mode);
}

void write_file(LogState& s, std::string_view line) {
    const std::filesystem::path path = wanted_file(s);
    if (path != s.open_path) {
        s.file.close();
        s.file.clear();
        s.open_path = path;
        s.reported_failure = false;
        if (!path.empty()) open_file(s, path);
    }
    if (path.empty()) return;
    if (!s.file) {
        if (!s.reported_failure) std::cerr << "log: cannot write " << path << '\n';
        s.reported_failure = true;
        return;
    }
    s.file << line << '\n';
    s.file.flush();
}

}  // namespace

void log(std::string_view line) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(line);
    } else {
        std::cerr << line << '\n';
    }
    write_file(s, line);
}

void log_engine(std::string_view line) {
    std::string prefixed = "[engine] ";
    prefixed += line;
    log(prefixed);
}

void set_log_sink(std::function<void(std::string_view)> sink) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void set_log_file(const std::filesystem::path& file) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    s.chosen_file = file;
}

}  // namespace engine
