// tarot-db encrypt / decrypt: standard input to standard output under the pass phrase.
#include <iostream>
#include <string>

#include "data/crypto_manager.h"
#include "data/db_upload_manager.h"
#include "platform/files.h"
#include "tools/tarot_db.h"

namespace tarot_db {

namespace {

// What decrypt reads at most: the Base64 text of the largest database's cipher text (PKCS#7 adds up
// to one block), with room for a CRLF after every 64 characters (openssl enc -a breaks its lines).
constexpr std::size_t largest_cipher_bytes = Db_upload_manager::db_file_limit.max_bytes + 8;
constexpr std::size_t largest_base64_chars = (largest_cipher_bytes + 2) / 3 * 4;
constexpr std::size_t enciphered_limit_bytes = largest_base64_chars + (largest_base64_chars / 64 + 1) * 2;

// Zeroes the pass phrase when the command ends, however it ends.
struct Secret {
    std::string text;
    ~Secret() {
        volatile char* p = text.data();
        for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
    }
};

}  // namespace

int run_encrypt(const Args& args) {
    args.expect_positional(0, 0);
    Secret key{pass_phrase(args)};
    std::cout << Crypto_manager::Encrypt(engine::read_standard_input(Db_upload_manager::db_file_limit),
                                         key.text)
              << '\n';
    return 0;
}

int run_decrypt(const Args& args) {
    args.expect_positional(0, 0);
    Secret key{pass_phrase(args)};
    const std::string enciphered =
        engine::read_standard_input({enciphered_limit_bytes, "an enciphered card database"});
    std::cout << Crypto_manager::Decrypt(enciphered, key.text);
    return std::cout.flush() ? 0 : 1;
}

}  // namespace tarot_db
