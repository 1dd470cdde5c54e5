// The debug log: one line per call, to standard error and to log.txt in the data folder. No levels.
//
// The file is log.txt in data_dir() unless set_log_file names another one (or none). It is opened
// on the first line and flushed after every line, so a crash keeps what was logged. Each process
// starts it anew and keeps the previous run's file as log.1.txt. A file that cannot be written is
// reported once on standard error and then left out.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

void log(std::string_view line);
void log_engine(std::string_view line);  // the same, with the "[engine] " prefix

// Replaces the standard error writer (the runner prefixes simulated times); nullptr restores it.
void set_log_sink(std::function<void(std::string_view)> sink);
// The log file from now on; an empty path writes no file.
void set_log_file(const std::filesystem::path& file);

}  // namespace engine
