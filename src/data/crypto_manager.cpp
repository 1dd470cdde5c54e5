/*
 * Chains cipher and Base64 in opposite orders, so Decrypt undoes Encrypt under the same key when
 * the text is valid UTF-8.
 */
#include "data/crypto_manager.h"

#include "platform/crypto.h"
#include "platform/utf8.h"

std::string Crypto_manager::Encrypt(std::string_view input, std::string_view key) {
    return engine::base64_encode(engine::tdes_ecb_encrypt(engine::as_bytes(input), engine::as_bytes(key)));
}

std::string Crypto_manager::Decrypt(std::string_view input, std::string_view key) {
    const engine::Bytes plain = engine::tdes_ecb_decrypt(engine::base64_decode(input), engine::as_bytes(key));
    // The view only borrows from plain, which must live until the string is built.
    return engine::to_valid_utf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}
