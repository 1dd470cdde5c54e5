// The database cipher: TripleDES-ECB with PKCS#7 padding under the pass phrase's UTF-8 bytes (16
// bytes: two-key, 24: three-key), then Base64 on one line. Both throw engine::CryptoError.
#pragma once

#include <string>
#include <string_view>

class Crypto_manager {
  public:
    [[nodiscard]] static std::string Encrypt(std::string_view input, std::string_view key);
    // Base64 white space (space, tab, CR, LF) is skipped; byte sequences that are not UTF-8 come
    // back as U+FFFD.
    [[nodiscard]] static std::string Decrypt(std::string_view input, std::string_view key);
};
