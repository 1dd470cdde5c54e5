/*
 * Checks that text survives enciphering and deciphering with one 16-character pass phrase, and
 * that unusable input fails with CryptoError. Two fixed Base64 strings pin the cipher's own
 * result, so a change that still round-trips but no longer reads texts enciphered earlier shows up
 * here.
 */
#include "data/crypto_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/crypto.h"

namespace {

const std::string key = "vorb-3qq5-nalu41";

TEST(CryptoManager, DecryptReturnsWhatEncryptWasGiven) {
    // The 1000-letter text fills 125 blocks of 8 bytes exactly, the case where padding needs a
    // block of its own.
    for (const std::string& text : std::vector<std::string>{
             "", "hello", "바보(정방향)\t\"새로운 출발\"\n바보(역방향)\t\"x\"", std::string(1000, 'z')}) {
        const std::string enciphered = Crypto_manager::Encrypt(text, key);
        EXPECT_EQ(enciphered.size() % 4, 0u);
        EXPECT_EQ(enciphered.find('\n'), std::string::npos);
        EXPECT_EQ(Crypto_manager::Decrypt(enciphered, key), text);
    }
}

TEST(CryptoManager, TheEmptyTextIsOneBlockOfPadding) {
    EXPECT_EQ(Crypto_manager::Encrypt("", key), "nfUwjgAs0WA=");
}

TEST(CryptoManager, ATrailingLineFeedInTheEncipheredTextIsIgnored) {
    EXPECT_EQ(Crypto_manager::Decrypt("PMhAXqp1VUE=\n", key), "hello");
}

TEST(CryptoManager, AnUnarrivedDownloadAndAWrongPassPhraseFail) {
    EXPECT_THROW((void)Crypto_manager::Decrypt("server_nothing", key), engine::CryptoError);
    // Both pass phrases have 16 characters, so the throw comes from the wrong key and not from its
    // length.
    EXPECT_THROW((void)Crypto_manager::Decrypt(Crypto_manager::Encrypt("card data", key), "another-pass-phr"),
                 engine::CryptoError);
    EXPECT_THROW((void)Crypto_manager::Encrypt("x", "short"), engine::CryptoError);
}

TEST(CryptoManager, DecipheredBytesThatAreNotUtf8BecomeReplacementCharacters) {
    EXPECT_EQ(Crypto_manager::Decrypt(Crypto_manager::Encrypt("a\xFF", key), key), "a\xEF\xBF\xBD");
}

}  // namespace
