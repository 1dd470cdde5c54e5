// The card database that ships (assets/db/tarot_infos.tsv) and the pass phrase of the shipped
// settings (`cryto_pw`) that enciphers it on the card server.
#pragma once

#include <filesystem>
#include <string>

#include "platform/files.h"

namespace test_support {

inline constexpr const char* shipped_pass_phrase = "vorb-3qq5-nalu41";

[[nodiscard]] inline std::filesystem::path shipped_db_file() {
    return std::filesystem::path(TAROT_SOURCE_ASSETS) / "db/tarot_infos.tsv";
}

// The file's text, read once.
[[nodiscard]] inline const std::string& shipped_db() {
    static const std::string text = engine::read_text_file(shipped_db_file());
    return text;
}

}  // namespace test_support
