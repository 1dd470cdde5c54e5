/*
 * Checks the triple DES, base64, SHA-256 and hex helpers against fixed answers, round trips and
 * malformed input, where a fault must surface as CryptoError. Cipher results are compared as
 * base64 text, so the fixed cipher answers depend on the encoder as well as on the cipher. The
 * cases share one constant key and no other state, so they can run in any order.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::as_bytes;
using engine::Bytes;

// Sixteen bytes, the two-key form. The rejected lengths below are this text with one character
// less and one more, and the fixed ciphertexts depend on it, so they must change together.
const std::string shipped_key = "vorb-3qq5-nalu41";

std::string text_of(const Bytes& b) { return {b.begin(), b.end()}; }

std::string encipher(std::string_view plain, std::string_view key = shipped_key) {
    return engine::base64_encode(engine::tdes_ecb_encrypt(as_bytes(plain), as_bytes(key)));
}

TEST(TripleDes, KnownTextsEncipherAsTheOpensslCommandLineDoes) {
    // Empty text still fills one block of padding: 8 bytes, which base64 writes as 12 characters
    // with one "=".
    EXPECT_EQ(encipher(""), "nfUwjgAs0WA=");
    EXPECT_EQ(encipher("hello"), "PMhAXqp1VUE=");
}

TEST(TripleDes, PaddingAlwaysAddsOneToEightBytes) {
    for (const std::size_t n : {0u, 1u, 7u, 8u, 9u, 16u}) {
        const Bytes c = engine::tdes_ecb_encrypt(Bytes(n, 'a'), as_bytes(shipped_key));
        // A text that ends on a block boundary gains a whole block: 7 bytes give 8 * (0 + 1) = 8,
        // but 8 bytes give 8 * (1 + 1) = 16.
        EXPECT_EQ(c.size(), 8 * (n / 8 + 1)) << n;
    }
}

TEST(TripleDes, DecipheringReturnsTheTextForTwoAndThreeKeyForms) {
    const std::string text = "바보(정방향)\t\"새로운 시작\"\n";
    // Keys of 16 and 24 bytes; the Korean text also puts bytes above 0x7F through the cipher.
    for (const std::string& key : {shipped_key, std::string("0123456789abcdefghijklmn")}) {
        const Bytes c = engine::tdes_ecb_encrypt(as_bytes(text), as_bytes(key));
        EXPECT_EQ(text_of(engine::tdes_ecb_decrypt(c, as_bytes(key))), text) << key.size();
    }
}

TEST(TripleDes, RejectsKeysOfOtherLengths) {
    for (const std::string& key : std::vector<std::string>{"", "short", "vorb-3qq5-nalu4",
                                                           "vorb-3qq5-nalu411", std::string(32, 'k')}) {
        EXPECT_THROW((void)engine::tdes_ecb_encrypt(as_bytes("x"), as_bytes(key)), engine::CryptoError)
            << key;
        EXPECT_THROW((void)engine::tdes_ecb_decrypt(Bytes(8), as_bytes(key)), engine::CryptoError) << key;
    }
}

TEST(TripleDes, RejectsPartialBlocksAndBadPadding) {
    // 13 bytes pad to 16, so dropping one below leaves 15, which is no whole number of blocks.
    const Bytes c = engine::tdes_ecb_encrypt(as_bytes("card database"), as_bytes(shipped_key));
    EXPECT_THROW((void)engine::tdes_ecb_decrypt(Bytes(c.begin(), c.end() - 1), as_bytes(shipped_key)),
                 engine::CryptoError);
    // Encryption yields at least one block, so empty input cannot be a ciphertext.
    EXPECT_THROW((void)engine::tdes_ecb_decrypt(Bytes{}, as_bytes(shipped_key)), engine::CryptoError);
    // Under another key the last block deciphers to noise, which is not valid padding here.
    EXPECT_THROW((void)engine::tdes_ecb_decrypt(c, as_bytes("another-pass-phr")), engine::CryptoError);
}

TEST(Base64, EncodesOnOneLineWithPadding) {
    EXPECT_EQ(engine::base64_encode(as_bytes("")), "");
    EXPECT_EQ(engine::base64_encode(as_bytes("h")), "aA==");
    EXPECT_EQ(engine::base64_encode(as_bytes("hello")), "aGVsbG8=");
    // 300 bytes become 400 characters, past the 64 or 76 columns at which many encoders break
    // lines.
    EXPECT_EQ(engine::base64_encode(Bytes(300, 0xFF)).find('\n'), std::string::npos);
}

TEST(Base64, DecodingSkipsWhiteSpace) {
    for (const char* text : {"aGVsbG8=", "aGVsbG8=\n", " aGVs\r\nbG8=\t", "aG Vs bG 8="}) {
        EXPECT_EQ(text_of(engine::base64_decode(text)), "hello") << text;
    }
}

TEST(Base64, DecodingRejectsEverythingElseThatIsMalformed) {
    // Among the faults: characters outside the alphabet, missing padding, data after or between
    // padding, the URL-safe "-", and a form feed, which does not count as white space here.
    for (const char* text : {"server_nothing", "aGVs*G8=", "aGVsbG8", "aGVsbG8=aGVs", "aGVsbG=8",
                             "a===", "aGVsbG8=\f", "aGVs-G8="}) {
        EXPECT_THROW((void)engine::base64_decode(text), engine::CryptoError) << text;
    }
}

TEST(Sha256, DigestsMatchTheKnownValues) {
    const struct {
        std::string_view input, digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::to_hex(engine::sha256(as_bytes(c.input))), c.digest) << c.input;
}

TEST(Hex, WritesTwoLowerCaseDigitsPerByteInOrder) {
    EXPECT_EQ(engine::to_hex(Bytes{}), "");
    // 0x00 and 0x0F show that leading zeros are kept.
    EXPECT_EQ(engine::to_hex(Bytes{0x00, 0x0F, 0xA5, 0xFF}), "000fa5ff");
}

}  // namespace
