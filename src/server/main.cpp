// tarot-card-server: serves the card database and takes its uploads (see card_server.h).
//
//   tarot-card-server --root DIR [--listen HOST:PORT] [--password-file FILE] [--max-content-bytes N]
//                     [--header-timeout-ms N] [--max-connections N]
//
// The upload password is the first line of --password-file, else the environment variable
// TAROT_UPLOAD_PASSWORD; it is never taken from the command line, where other users could read it.
// Without either, uploads are refused. Prints "listening on HOST:PORT" once it listens; SIGINT and
// SIGTERM stop it (exit 0).
#include <signal.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "server/card_server.h"

namespace {

constexpr const char* usage =
    "usage: tarot-card-server --root DIR [--listen HOST:PORT] [--password-file FILE]\n"
    "                         [--max-content-bytes N] [--header-timeout-ms N] [--max-connections N]\n"
    "  --root DIR               serve DIR/Brontal/zendri/ (created if missing)\n"
    "  --listen HOST:PORT       address to listen on (default 127.0.0.1:8787; port 0 picks a free one)\n"
    "  --password-file FILE     upload password: the first line of FILE (else $TAROT_UPLOAD_PASSWORD)\n"
    "  --max-content-bytes N    largest accepted upload \"content\" (default 16777216)\n"
    "  --header-timeout-ms N    time a request has for its headers, and the longest a keep-alive\n"
    "                           connection waits for its next request (default 5000)\n"
    "  --max-connections N      open connections served at once; more are answered 503 (default 256)\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[nodiscard]] unsigned long long parse_number(const std::string& text, const std::string& option) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw UsageError(option + ": expected a whole number, got \"" + text + "\"");
    return value;
}

void parse_listen(const std::string& text, card_server::Options& options) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw UsageError("--listen: expected HOST:PORT, got \"" + text + "\"");
    const unsigned long long port = parse_number(text.substr(colon + 1), "--listen port");
    if (port > 65535) throw UsageError("--listen: port " + std::to_string(port) + " is above 65535");
    options.host = text.substr(0, colon);
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
    options.port = static_cast<int>(port);
}

[[nodiscard]] std::string read_password_file(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read the password file " + path);
    std::string line;
    std::getline(file, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) throw std::runtime_error("the password file " + path + " has an empty first line");
    return line;
}

[[nodiscard]] card_server::Options parse_arguments(int argc, char** argv) {
    card_server::Options options;
    std::string password_file;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << usage;
            std::exit(0);
        }
        if (i + 1 >= argc) throw UsageError("unknown option or missing value: " + option);
        const std::string value = argv[++i];
        if (option == "--root")
            options.root = value;
        else if (option == "--listen")
            parse_listen(value, options);
        else if (option == "--password-file")
            password_file = value;
        else if (option == "--max-content-bytes")
            options.max_content_bytes = parse_number(value, option);
        else if (option == "--header-timeout-ms")
            options.header_timeout = std::chrono::milliseconds(parse_number(value, option));
        else if (option == "--max-connections")
            options.max_connections = parse_number(value, option);
        else
            throw UsageError("unknown option " + option);
    }
    if (options.root.empty()) throw UsageError("--root DIR is required");
    if (!std::filesystem::is_directory(options.root))
        throw std::runtime_error("--root " + options.root.string() + " is not a folder");
    if (options.max_content_bytes == 0) throw UsageError("--max-content-bytes must be at least 1");
    if (options.header_timeout < std::chrono::milliseconds(10) ||
        options.header_timeout > std::chrono::hours(1))
        throw UsageError("--header-timeout-ms must be from 10 to 3600000");
    if (options.max_connections == 0 || options.max_connections > 60000)
        throw UsageError("--max-connections must be from 1 to 60000");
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
    std::cerr << "tarot-card-server: serving " << (options.root / "Brontal/zendri").string() << "\n";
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
        return run(parse_arguments(argc, argv));
    } catch (const UsageError& error) {
        std::cerr << "tarot-card-server: " << error.what() << "\n" << usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "tarot-card-server: " << error.what() << "\n";
        return 1;
    }
}
