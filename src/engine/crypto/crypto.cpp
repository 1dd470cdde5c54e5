// TripleDES-ECB with PKCS#7 padding, Base64 and SHA-256, over OpenSSL's libcrypto (default
// provider: EVP_des_ede_ecb for 16-byte keys, EVP_des_ede3_ecb for 24-byte keys, EVP_sha256).
//
// The key is copied into a buffer that is cleansed on every path out, and the cipher context is
// freed (which clears it) before returning.
#include "platform/crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

namespace engine {
namespace {

// Lets unique_ptr own the cipher context, so run_cipher frees it on a normal return and on each
// throw alike. The library's own free function is needed because the context is an opaque struct
// that plain delete cannot release.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct EncodeFree {
    void operator()(EVP_ENCODE_CTX* c) const { EVP_ENCODE_CTX_free(c); }
};

// A copy of the key that is wiped when it goes out of scope.
class KeyCopy {
  public:
    // The size is checked before the copy: a constructor that throws gets no destructor call, so
    // nothing secret may be in the buffer yet. A 16-byte key leaves the last 8 bytes of the buffer
    // at zero, and cipher() then picks the two-key variant, which does not read them.
    explicit KeyCopy(std::span<const std::uint8_t> key) : size_(key.size()) {
        if (size_ != 16 && size_ != 24) {
            throw CryptoError(
                "TripleDES: the key must be 16 or 24 bytes (the pass phrase's UTF-8 bytes), got " +
                std::to_string(size_));
        }
        std::copy(key.begin(), key.end(), bytes_.begin());
    }
    // A plain fill just before the buffer dies could be optimized away as a dead store;
    // OPENSSL_cleanse is not.
    ~KeyCopy() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
    KeyCopy(const KeyCopy&) = delete;
    KeyCopy& operator=(const KeyCopy&) = delete;

    [[nodiscard]] const EVP_CIPHER* cipher() const {
        return size_ == 16 ? EVP_des_ede_ecb() : EVP_des_ede3_ecb();
    }
    [[nodiscard]] const unsigned char* data() const { return bytes_.data(); }

  private:
    std::array<unsigned char, 24> bytes_{};
    std::size_t size_;
};

// Takes the earliest queued OpenSSL error and empties the rest of the queue, so that a later
// failure is not explained by a leftover of this one.
std::string openssl_reason() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (e == 0) return "no reason given";
    std::array<char, 256> buf{};
    ERR_error_string_n(e, buf.data(), buf.size());
    return buf.data();
}

Bytes run_cipher(std::span<const std::uint8_t> in, std::span<const std::uint8_t> key_bytes, bool encrypt) {
    const KeyCopy key(key_bytes);
    const std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("TripleDES: cannot create a cipher context: " + openssl_reason());
    // ECB chains no blocks and takes no IV, hence the null pointer in that place. Padding is on by
    // default in a fresh context, so both directions use PKCS#7 without a further call.
    if (EVP_CipherInit_ex(ctx.get(), key.cipher(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
        throw CryptoError("TripleDES: cannot set up the cipher: " + openssl_reason());
    }
    // Padding adds 1 to 8 bytes, so one extra block is enough room: 13 bytes encipher to 16 and 16
    // bytes to 24. Deciphering yields less than it is given.
    Bytes out(in.size() + 8);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1) {
        throw CryptoError("TripleDES: cipher failed: " + openssl_reason());
    }
    // When deciphering, the update call holds back the last block until this call has checked and
    // removed its padding. A failure wipes the blocks already deciphered, and `tail` counts what
    // is written after the first `n` bytes.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) {
        ERR_clear_error();
        OPENSSL_cleanse(out.data(), out.size());
        throw CryptoError("TripleDES: bad padding after deciphering (wrong pass phrase or damaged text)");
    }
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

// Names a character for an error message. Going through unsigned char keeps bytes from 0x80 up
// positive: 0xC3 is shown as "byte 195", while a printable "!" is shown in quotes.
std::string shown_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7F) return std::string("\"") + c + "\"";
    return "byte " + std::to_string(u);
}

bool is_base64_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_base64_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The text without white space, after checking the alphabet, the padding and the length.
std::string checked_base64(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (is_base64_space(c)) continue;
        // The offset counts in the text as given, white space included, so it can be looked up in
        // the source text.
        if (!is_base64_letter(c) && c != '=') {
            throw CryptoError("Base64: character " + shown_char(c) + " at offset " + std::to_string(i) +
                              " is not in the alphabet");
        }
        s += c;
    }
    if (s.size() % 4 != 0) {
        throw CryptoError("Base64: length " + std::to_string(s.size()) +
                          " (white space skipped) is not a multiple of 4");
    }
    // With the length a multiple of 4, valid padding is the last one or two characters. "A==="
    // fails on the count of three, and "AB=C" fails because a letter follows the first "=".
    const std::size_t first_pad = s.find('=');
    if (first_pad != std::string::npos &&
        (s.size() - first_pad > 2 || s.find_first_not_of('=', first_pad) != std::string::npos)) {
        throw CryptoError("Base64: padding \"=\" only at the end, at most two");
    }
    return s;
}

}  // namespace

Bytes tdes_ecb_encrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key) {
    return run_cipher(plain, key, true);
}

Bytes tdes_ecb_decrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key) {
    if (cipher.size() % 8 != 0) {
        throw CryptoError("TripleDES: " + std::to_string(cipher.size()) +
                          " cipher bytes are not a whole number of 8-byte blocks");
    }
    // Zero passes the multiple-of-8 check above, so the empty case needs its own. Even an empty
    // plain text enciphers to one block of padding.
    if (cipher.empty())
        throw CryptoError("TripleDES: no cipher bytes (an enciphered text has at least one block)");
    return run_cipher(cipher, key, false);
}

std::string base64_encode(std::span<const std::uint8_t> bytes) {
    // Each started group of 3 bytes becomes 4 letters, and EVP_EncodeBlock also writes a closing
    // NUL: 5 bytes need 4 * 2 + 1 = 9. The resize to the returned length drops the NUL again.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

Bytes base64_decode(std::string_view text) {
    const std::string clean = checked_base64(text);
    const std::unique_ptr<EVP_ENCODE_CTX, EncodeFree> ctx(EVP_ENCODE_CTX_new());
    if (!ctx) throw CryptoError("Base64: cannot create a decoder");
    EVP_DecodeInit(ctx.get());
    // Four letters decode to at most 3 bytes, and the sum of `n` and `tail` gives the exact size:
    // "TWE=" reserves 6 bytes and keeps 2.
    Bytes out(clean.size() / 4 * 3 + 3);
    int n = 0, tail = 0;
    const int update =
        EVP_DecodeUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(clean.data()),
                         static_cast<int>(clean.size()));
    const int final = EVP_DecodeFinal(ctx.get(), out.data() + n, &tail);
    if (update < 0 || final < 0) throw CryptoError("Base64: the decoder rejected the text");
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != digest.size()) {
        throw CryptoError("SHA-256: digest failed: " + openssl_reason());
    }
    return digest;
}

// Two lower-case digits per byte, high half first: 0x2F becomes "2f".
std::string to_hex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

}  // namespace engine
