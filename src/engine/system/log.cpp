// The debug log: each line goes to the sink (standard error unless replaced) and to the log file,
// log.txt in the data folder unless set_log_file chose another. Lines are written whole under a
// lock, because web requests finishing in the background may log too.
#include "platform/log.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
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

void write_file(LogState& s, std::string_view line) {
    const std::filesystem::path path = wanted_file(s);
    if (path != s.open_path) {
        s.file.close();
        s.file.clear();
        s.open_path = path;
        s.reported_failure = false;
        if (!path.empty()) s.file.open(path, std::ios::app | std::ios::binary);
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
