/*
 * Runs an upload's checks in order of cost and returns the text of the first that fails:
 * timestamp, Base64 form, size in cipher blocks, then deciphering and parsing. Each check relies
 * on those before it, so the order matters. The last one runs only when the caller supplies a
 * database to check against, and it turns crypto and parse exceptions into refusals.
 */
#include "server/upload_check.h"

#include <algorithm>

#include "dbtext/card_db_text.h"
#include "dbtext/upload_timestamp.h"
#include "platform/crypto.h"
#include "server/upload_form.h"

namespace card_server {

namespace {

constexpr std::size_t cipher_block_bytes = 8;  // TripleDES

// The bytes that one line of Base64 stands for.
[[nodiscard]] std::size_t decoded_size(std::string_view base64_line) {
    // Needs a line that has passed Base64LineCheck, or the subtraction below could wrap around.
    // With 12 characters ending in one "=", find gives 11, so padding is 1 and the size 12 / 4 * 3
    // - 1 = 8.
    const std::size_t padding = base64_line.size() - std::min(base64_line.find('='), base64_line.size());
    return base64_line.size() / 4 * 3 - padding;
}

// Why the deciphered content is not a complete database, or nothing.
[[nodiscard]] std::optional<std::string> database_refusal(std::string_view content,
                                                          const DatabaseCheck& database) {
    // Declared outside the try because `text` below views these bytes while the rows are read.
    engine::Bytes plain;
    try {
        plain =
            engine::tdes_ecb_decrypt(engine::base64_decode(content), engine::as_bytes(database.pass_phrase));
    } catch (const engine::CryptoError& e) {
        return std::string("\"content\" does not decipher under the server's pass phrase: ") + e.what();
    }
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    try {
        const std::vector<dbtext::CardRow> rows = dbtext::read_rows(database.card_names, text);
        if (const auto gap = dbtext::first_gap(database.card_names, rows))
            return "\"content\" is not a complete card database: " + dbtext::describe(*gap);
    } catch (const dbtext::DbTextError& e) {
        return std::string("\"content\" is not a card database: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> upload_refusal(std::string_view content, std::string_view timestamp,
                                          const std::optional<DatabaseCheck>& database,
                                          std::chrono::system_clock::time_point now) {
    if (!dbtext::is_upload_timestamp(timestamp, now))
        return "\"timestamp\" is not an upload moment: whole seconds in decimal digits without a leading "
               "zero, from the year 2000 to 100 years from now, as the upload tools send it";
    Base64LineCheck base64;
    // An empty line passes complete(), its length 0 being a multiple of 4, hence the separate
    // test.
    if (content.empty() || !base64.add(content) || !base64.complete())
        return "\"content\" is not one line of Base64";
    const std::size_t bytes = decoded_size(content);
    if (bytes == 0 || bytes % cipher_block_bytes != 0)
        return "\"content\" is not enciphered: its " + std::to_string(bytes) +
               " bytes are not a whole number of 8-byte cipher blocks";
    if (database) return database_refusal(content, *database);
    return std::nullopt;
}

}  // namespace card_server
