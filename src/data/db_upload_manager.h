// What the upload tool scene (SceneManager_uploader) and `tarot-db publish` share: where a typed
// file name points, the check a database text must pass before it is sent, the upload timestamp
// and the upload form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"

// A typed file name that would leave the upload folder.
class UploadNameError : public engine::Error {
  public:
    using engine::Error::Error;
};

class Db_upload_manager {
  public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    // The most read from a card database file (the upload scene, tarot-db): 200 times the shipped one.
    static constexpr engine::ReadLimit db_file_limit{16 * engine::mebibyte, "a card database"};

    // The text that passed the check and its record count.
    struct Checked {
        std::string text;
        std::size_t records = 0;
    };

    // `folder` (ending in a separator) followed by `typed_name` trimmed at both ends. The name must
    // stay inside the folder: UploadNameError for an empty name, an absolute one or one with a ".."
    // component.
    [[nodiscard]] static std::filesystem::path file_in_folder(std::string_view folder,
                                                              std::string_view typed_name);

    // Enciphers `text` under `key` and deciphers it again, then parses the result with `names` as a
    // database that must be complete; logs the round-tripped text and the record count. Throws
    // engine::CryptoError or TarotDbError (naming the first missing card, orientation and cell).
    [[nodiscard]] static Checked check_text(std::string_view text, const std::vector<std::string>& names,
                                            std::string_view key);

    // Whole seconds from 1970-01-01 00:00 taken as local time to `now`: the Unix time minus the local
    // zone's offset from UTC as it stood on 1 January 1970 (UTC+9: minus 32,400), fraction dropped.
    [[nodiscard]] static std::int64_t upload_timestamp(engine::TimePoint now);

    // The fields "pw", "content" and "timestamp", in this order.
    [[nodiscard]] static Form upload_form(std::string password, std::string content, std::int64_t timestamp);
};
