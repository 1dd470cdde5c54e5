// The database cipher. Any input either deciphers or fails with CryptoError; a text that
// deciphers enciphers and deciphers back to itself, and so does every input that is UTF-8 text.
#include "data/crypto_manager.h"
#include "fuzz_support.h"
#include "platform/crypto.h"
#include "platform/utf8.h"

namespace {

constexpr std::string_view pass_phrase = "vorb-3qq5-nalu41";  // the shipped cryto_pw

void expect_round_trip(std::string_view text) {
    const std::string enciphered = Crypto_manager::Encrypt(text, pass_phrase);
    const std::size_t blocks = text.size() / 8 + 1;
    if (enciphered.size() != (blocks * 8 + 2) / 3 * 4)
        fuzz::broken("enciphered length is not that of whole blocks");
    if (Crypto_manager::Decrypt(enciphered, pass_phrase) != text) fuzz::broken("round trip changed the text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view input = fuzz::as_text(data, size);
    try {
        const std::string plain = Crypto_manager::Decrypt(input, pass_phrase);
        if (!engine::is_valid_utf8(plain)) fuzz::broken("a deciphered text is not UTF-8");
        expect_round_trip(plain);
    } catch (const engine::CryptoError&) {
    }
    if (engine::is_valid_utf8(input)) expect_round_trip(input);
    return 0;
}
