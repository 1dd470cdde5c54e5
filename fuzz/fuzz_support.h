// What the fuzz targets share: a silent debug log (the loaders log a lot, and writing it would be
// most of each run), a scratch folder in memory (/dev/shm when the machine has one) for the
// loaders that read files or the store, and a way to stop on a broken promise.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.h"
#include "platform/log.h"

namespace fuzz {

inline void quiet_log() {
    engine::set_log_sink([](std::string_view) {});
    engine::set_log_file({});
}

// A fresh folder, removed when the fuzzer exits.
[[nodiscard]] inline const std::filesystem::path& scratch_dir() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tarot-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch_dir(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// Writes the input to `name` in the scratch folder and returns its path.
inline std::filesystem::path write_input(const std::string& name, std::string_view bytes) {
    const std::filesystem::path file = scratch_dir() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file;
}

// A property of the code under test does not hold: report it and crash, so that libFuzzer keeps
// the input.
[[noreturn]] inline void broken(std::string_view what) {
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// The members of `text` when it is a JSON object, else nothing.
[[nodiscard]] inline std::optional<engine::Json::Object> json_object(std::string_view text) {
    try {
        const engine::Json root = engine::Json::parse(text);
        if (root.is_object()) return root.as_object();
    } catch (const engine::JsonError&) {
    }
    return std::nullopt;
}

[[nodiscard]] inline std::string_view as_text(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
