// tarot-db encrypt / decrypt: standard input to standard output under the pass phrase.
#include <iostream>
#include <iterator>
#include <string>

#include "data/crypto_manager.h"
#include "tools/tarot_db.h"

namespace tarot_db {

namespace {

std::string read_stdin() {
    return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
}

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
    std::cout << Crypto_manager::Encrypt(read_stdin(), key.text) << '\n';
    return 0;
}

int run_decrypt(const Args& args) {
    args.expect_positional(0, 0);
    Secret key{pass_phrase(args)};
    std::cout << Crypto_manager::Decrypt(read_stdin(), key.text);
    return std::cout.flush() ? 0 : 1;
}

}  // namespace tarot_db
