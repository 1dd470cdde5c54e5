// What an upload must be before the server makes it current: a timestamp that is an upload moment
// and a content that is Base64 of whole cipher blocks; and, when the server has the database pass
// phrase, a content that deciphers to a complete card database (dbtext/card_db_text.h).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace card_server {

// What a deciphered upload is checked against.
struct DatabaseCheck {
    std::string pass_phrase;              // the database pass phrase: 16 or 24 bytes
    std::vector<std::string> card_names;  // the card name list's entries
};

// Why an upload of the form fields `content` and `timestamp` is refused (a text for the answer 400),
// or nothing when it may be stored. `database`: also decipher and check the content; `now` bounds the
// timestamp.
[[nodiscard]] std::optional<std::string> upload_refusal(std::string_view content, std::string_view timestamp,
                                                        const std::optional<DatabaseCheck>& database,
                                                        std::chrono::system_clock::time_point now);

}  // namespace card_server
