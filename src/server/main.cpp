// tarot-card-server: serves the card database and takes its uploads (see card_server.h).
//
//   tarot-card-server --root DIR [--listen HOST:PORT] [--password-file FILE] [--max-content-bytes N]
//                     [--header-timeout-ms N] [--max-connections N] [--key-file FILE [--names FILE]]
//                     [--web-root DIR]
//
// The upload password is the first line of --password-file, else the environment variable
// TAROT_UPLOAD_PASSWORD; it is never taken from the command line, where other users could read it.
// Without either, uploads are refused. With --key-file (the database pass phrase, as tarot-db takes
// it), every upload is deciphered and must be a complete card database for the name list of --names
// (by default the one the app ships). Prints "listening on HOST:PORT" once it listens; SIGINT and
// SIGTERM stop it (exit 0).
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/args.h"
#include "dbtext/card_db_text.h"
#include "dbtext/card_server_paths.h"
#include "platform/crypto.h"
#include "server/card_server.h"

namespace {

constexpr const char* usage =
    "usage: tarot-card-server --root DIR [--listen HOST:PORT] [--password-file FILE]\n"
    "                         [--max-content-bytes N] [--header-timeout-ms N] [--max-connections N]\n"
    "                         [--key-file FILE [--names FILE]] [--web-root DIR]\n"
    "  --root DIR               serve DIR/Brontal/zendri/ (created if missing)\n"
    "  --listen HOST:PORT       address to listen on (default 127.0.0.1:8787; port 0 picks a free one)\n"
    "  --password-file FILE     upload password: the first line of FILE (else $TAROT_UPLOAD_PASSWORD)\n"
    "  --max-content-bytes N    largest accepted upload \"content\" (default 16777216)\n"
    "  --header-timeout-ms N    time a request has for its headers, and the longest a keep-alive\n"
    "                           connection waits for its next request (default 5000)\n"
    "  --max-connections N      open connections served at once; more are answered 503 (default 256)\n"
    "  --key-file FILE          database pass phrase: FILE without its line end; uploads that do not\n"
    "                           decipher to a complete card database are refused (default: not checked)\n"
    "  --names FILE             with --key-file: the card name list uploads are checked against\n"
    "                           (default: text/card_name_list of the assets beside the program)\n"
    "  --web-root DIR           also serve DIR's files to GET (\"/\" is DIR/index.html): the browser\n"
    "                           build's page (build/web/site) beside the card files, from one origin\n";

const std::vector<cli::Option> known_options = {
    {"--help"},
    {"-h"},
    {"--root", true},
    {"--listen", true},
    {"--password-file", true},
    {"--max-content-bytes", true},
    {"--header-timeout-ms", true},
    {"--max-connections", true},
    {"--key-file", true},
    {"--names", true},
    {"--web-root", true},
};

using cli::UsageError;

// The shipped name list beside the program: in the installation's assets (share/tarot from bin/),
// else in the build folder's link to the source tree's assets.
std::string shipped_name_list() {
    const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::filesystem::path installed = dir / TAROT_INSTALLED_ASSETS / "text/card_name_list";
    return std::filesystem::exists(installed) ? installed.string()
                                              : (dir / "assets/text/card_name_list").string();
}

void parse_listen(const std::string& text, card_server::Options& options) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw UsageError("--listen: expected HOST:PORT, got \"" + text + "\"");
    const auto port =
        cli::whole_number<unsigned long long>(std::string_view(text).substr(colon + 1), "--listen port");
    if (port > 65535) throw UsageError("--listen: port " + std::to_string(port) + " is above 65535");
    options.host = text.substr(0, colon);
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
    options.port = static_cast<int>(port);
}

// A small file given on the command line, whole: refused when it is not a regular file or is larger
// than `most_bytes`.
[[nodiscard]] std::string read_small_file(const std::string& option, const std::string& path,
                                          std::uintmax_t most_bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw std::runtime_error(option + " " + path + ": not a readable file");
    std::ifstream file(path, std::ios::binary);
    std::string text(most_bytes + 1, '\0');
    if (file) file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file && !file.eof()) throw std::runtime_error(option + " " + path + ": cannot read it");
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > most_bytes)
        throw std::runtime_error(option + " " + path + ": larger than " + std::to_string(most_bytes) +
                                 " bytes");
    return text;
}

// The upload password: the first line of the file (a CR before its line end dropped), at most 4 KiB.
[[nodiscard]] std::string read_password_file(const std::string& path) {
    const std::string text = read_small_file("--password-file", path, 4096);
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) throw std::runtime_error("the password file " + path + " has an empty first line");
    return line;
}

// The pass phrase of the key file (one line end dropped, as tarot-db does) and the entries of the
// name list, both checked now rather than at every upload.
[[nodiscard]] card_server::DatabaseCheck read_database_check(const std::string& key_file,
                                                             const std::string& names_file) {
    card_server::DatabaseCheck check;
    check.pass_phrase = read_small_file("--key-file", key_file, 4096);
    if (check.pass_phrase.ends_with('\n')) check.pass_phrase.pop_back();
    if (check.pass_phrase.ends_with('\r')) check.pass_phrase.pop_back();
    try {
        (void)engine::tdes_ecb_encrypt({}, engine::as_bytes(check.pass_phrase));
    } catch (const engine::CryptoError& e) {
        throw std::runtime_error("--key-file " + key_file + ": " + e.what());
    }
    try {
        check.card_names = dbtext::name_list_entries(
            dbtext::join_name_list(read_small_file("--names", names_file, 1 << 20)));
    } catch (const dbtext::DbTextError& e) {
        throw std::runtime_error("--names " + names_file + ": " + e.what());
    }
    if (check.card_names.empty())
        throw std::runtime_error("--names " + names_file + ": the list has no entries");
    return check;
}

[[nodiscard]] card_server::Options parse_arguments(const cli::Args& args) {
    args.expect_positional(0, 0);
    card_server::Options options;
    options.root = args.value("--root").value_or("");
    if (const auto listen = args.value("--listen")) parse_listen(*listen, options);
    if (const auto bytes = args.number<std::size_t>("--max-content-bytes"))
        options.max_content_bytes = *bytes;
    if (const auto ms = args.number<unsigned long long>("--header-timeout-ms"))
        options.header_timeout = std::chrono::milliseconds(*ms);
    if (const auto count = args.number<std::size_t>("--max-connections")) options.max_connections = *count;
    const std::string password_file = args.value("--password-file").value_or("");
    const std::string key_file = args.value("--key-file").value_or("");
    const std::optional<std::string> names_file = args.value("--names");
    if (options.root.empty()) throw UsageError("--root DIR is required");
    if (!std::filesystem::is_directory(options.root))
        throw std::runtime_error("--root " + options.root.string() + " is not a folder");
    if (options.max_content_bytes == 0) throw UsageError("--max-content-bytes must be at least 1");
    if (options.header_timeout < std::chrono::milliseconds(10) ||
        options.header_timeout > std::chrono::hours(1))
        throw UsageError("--header-timeout-ms must be from 10 to 3600000");
    if (options.max_connections == 0 || options.max_connections > 60000)
        throw UsageError("--max-connections must be from 1 to 60000");
    if (names_file && key_file.empty()) throw UsageError("--names is used only with --key-file");
    if (const auto web_root = args.value("--web-root")) {
        if (!std::filesystem::is_regular_file(std::filesystem::path(*web_root) / "index.html"))
            throw std::runtime_error("--web-root " + *web_root + " has no index.html");
        options.web_root = *web_root;
    }
    if (!key_file.empty())
        options.database = read_database_check(key_file, names_file ? *names_file : shipped_name_list());
    if (!password_file.empty()) {
        options.password = read_password_file(password_file);
    } else if (const char* env = std::getenv("TAROT_UPLOAD_PASSWORD"); env && *env) {
        options.password = env;
    }
    return options;
}

// Runs the server until SIGINT or SIGTERM. The signals are blocked in every thread and taken by
// sigwait here, so stopping happens in ordinary code rather than in a signal handler.
[[nodiscard]] int run(const card_server::Options& options) {
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);  // before any thread starts, so all inherit it
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up is a failed write, not the end of the server

    card_server::CardServer server(options);
    const int port = server.start();
    std::cerr << "tarot-card-server: serving " << (options.root / dbtext::card_folder).string() << "\n";
    if (options.web_root)
        std::cerr << "tarot-card-server: and the page of " << options.web_root->string() << "\n";
    if (!options.password)
        std::cerr << "tarot-card-server: no upload password (give --password-file FILE or set "
                     "TAROT_UPLOAD_PASSWORD): every upload is refused\n";
    std::cout << "listening on " << options.host << ":" << port << std::endl;

    int received = 0;
    sigwait(&stop_signals, &received);
    std::cerr << "tarot-card-server: stopped by " << (received == SIGINT ? "SIGINT" : "SIGTERM") << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const cli::Args args(argc, argv, known_options);
        if (args.flag("--help") || args.flag("-h")) {
            std::cout << usage;
            return 0;
        }
        return run(parse_arguments(args));
    } catch (const UsageError& error) {
        std::cerr << "tarot-card-server: " << error.what() << "\n" << usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "tarot-card-server: " << error.what() << "\n";
        return 1;
    }
}
