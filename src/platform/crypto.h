// TripleDES in ECB mode with PKCS#7 padding, Base64, and SHA-256.
//
// Keys are 16 bytes (two-key TripleDES: K1, K2, K3 = K1) or 24 bytes (three-key). Key material
// copied for the cipher is cleared after use.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace engine {

class CryptoError : public Error {
  public:
    using Error::Error;
};

using Bytes = std::vector<std::uint8_t>;

// n bytes in give 8 * (n / 8 + 1) bytes out. Throws CryptoError for a key of another length.
[[nodiscard]] Bytes tdes_ecb_encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key);
// Throws CryptoError for a bad key length, a length that is not whole 8-byte blocks, or bad padding
// (the usual outcome of a wrong key or damaged text).
[[nodiscard]] Bytes tdes_ecb_decrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key);

// Standard alphabet with "=" padding, one line.
[[nodiscard]] std::string base64_encode(std::span<const std::uint8_t> bytes);
// Skips spaces, tabs, carriage returns and line feeds anywhere; throws CryptoError for any other
// character outside the alphabet, misplaced padding, or a length that is not a multiple of four.
[[nodiscard]] Bytes base64_decode(std::string_view text);

// The SHA-256 digest of the bytes.
[[nodiscard]] std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes);
// Lower-case hexadecimal, two digits a byte, first byte first.
[[nodiscard]] std::string to_hex(std::span<const std::uint8_t> bytes);

[[nodiscard]] inline std::span<const std::uint8_t> as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace engine
