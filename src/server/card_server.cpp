#include "server/card_server.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "server/atomic_file.h"
#include "server/upload_form.h"

namespace card_server {

namespace {

constexpr const char* folder = "Brontal/zendri";
constexpr const char* timestamp_name = "tarot_infos_updated_time.txt";
constexpr const char* data_name = "tarot_infos.txt";
constexpr const char* upload_path = "/Brontal/zendri/upload_tarot_infos.php";
constexpr const char* text_type = "text/plain; charset=utf-8";

// httplib routes are regular expressions: match the path exactly, dots included.
[[nodiscard]] std::string exact(const std::string& path) {
    std::string pattern;
    for (const char c : path) {
        if (c == '.') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// Control characters of a request path would break the one-line-per-request log.
[[nodiscard]] std::string printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Form encoding turns "+", "/" and "=" into three bytes each; leave room for that and the other fields.
[[nodiscard]] std::size_t most_form_bytes(std::size_t max_content_bytes) {
    const std::size_t most = std::numeric_limits<std::size_t>::max() / 4;
    return std::min(max_content_bytes, most) * 3 + 4096;
}

void log_request(const httplib::Request& req, const httplib::Response& res) {
    // The upload handler reads its body itself, so req.body is empty there: count what the client announced.
    const std::string bytes_in =
        req.has_header("Content-Length") ? req.get_header_value("Content-Length") : "0";
    const std::string line = req.method + " " + printable(req.path) + " " + std::to_string(res.status) + " " +
                             printable(bytes_in) + " bytes in, " + std::to_string(res.body.size()) +
                             " bytes out\n";
    std::fputs(line.c_str(), stderr);  // one call per line, so lines of parallel requests do not mix
}

}  // namespace

UploadPassword::UploadPassword(std::string_view password) : digest_(digest(password)) {}

bool UploadPassword::matches(std::string_view candidate) const {
    const Digest other = digest(candidate);
    return CRYPTO_memcmp(digest_.data(), other.data(), digest_.size()) == 0;
}

UploadPassword::Digest UploadPassword::digest(std::string_view text) {
    Digest out{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), out.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != out.size())
        throw std::runtime_error("SHA-256 is not available from OpenSSL");
    return out;
}

CardServer::CardServer(const Options& options)
    : options_(options),
      data_path_(options.root / folder / data_name),
      timestamp_path_(options.root / folder / timestamp_name),
      max_body_bytes_(most_form_bytes(options.max_content_bytes)) {
    if (options_.password) password_.emplace(*options_.password);
    options_.password.reset();  // only the digest stays
    http_.set_payload_max_length(max_body_bytes_);
    // An idle keep-alive connection is held this long; a stop waits for it, so keep it short.
    http_.set_keep_alive_timeout(1);
    http_.set_tcp_nodelay(true);  // headers and body go out in two writes; don't let Nagle hold the second
    http_.set_logger(log_request);
    add_routes();
}

void CardServer::add_routes() {
    for (const auto& [name, path] :
         {std::pair{data_name, data_path_}, std::pair{timestamp_name, timestamp_path_}}) {
        const std::string pattern = exact(std::string("/") + folder + "/" + name);
        const auto handler = [this, path = path](const httplib::Request&, httplib::Response& res) {
            serve_file(path, res);
        };
        http_.Get(pattern, handler);
        http_.Post(pattern, handler);
    }
    // The body is read here rather than by httplib, which refuses URL-encoded bodies over 8 KiB.
    http_.Post(exact(upload_path), [this](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& reader) {
        const Answer answer = receive_upload(req, reader);
        res.status = answer.status;
        res.set_content(answer.text, text_type);
        // The rest of an unread body would be taken for the next request: end the connection.
        if (answer.body_unread) res.set_header("Connection", "close");
    });
}

void CardServer::serve_file(const std::filesystem::path& path, httplib::Response& res) const {
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const bool missing = errno == ENOENT;
        res.status = missing ? 404 : 500;
        res.set_content(missing ? "not found" : "cannot read the file", text_type);
        if (!missing) std::fputs(("cannot read " + path.string() + "\n").c_str(), stderr);
        return;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    res.set_content(std::move(bytes).str(), text_type);
    res.set_header("Cache-Control", "no-cache");
}

CardServer::Answer CardServer::receive_upload(const httplib::Request& req,
                                              const httplib::ContentReader& reader) {
    if (req.is_multipart_form_data()) return {400, "send the form URL-encoded, not as multipart", true};
    const Answer too_large_answer{413, "upload larger than " + std::to_string(max_body_bytes_) + " bytes",
                                  true};
    if (req.get_header_value<std::uint64_t>("Content-Length") > max_body_bytes_) return too_large_answer;
    std::string body;
    bool too_large = false;
    const bool read = reader([&](const char* data, std::size_t size) {
        too_large = body.size() + size > max_body_bytes_;
        if (!too_large) body.append(data, size);
        return !too_large;
    });
    if (too_large) return too_large_answer;
    if (!read) return {400, "incomplete upload", true};
    return accept_upload(body);
}

CardServer::Answer CardServer::accept_upload(std::string_view body) {
    if (!password_) return {403, "uploads are disabled: the server has no upload password"};
    const auto fields = parse_form(body);
    if (!fields) return {400, "malformed form"};
    const auto pw = single_field(*fields, "pw");
    if (!pw || !password_->matches(*pw)) return {403, "wrong password"};

    const auto content = single_field(*fields, "content");
    if (!content) return {400, "\"content\" must be given once"};
    if (content->empty()) return {400, "\"content\" is empty"};
    if (content->size() > options_.max_content_bytes)
        return {400, "\"content\" is larger than " + std::to_string(options_.max_content_bytes) + " bytes"};
    if (!is_base64_line(*content)) return {400, "\"content\" is not one line of Base64"};
    const auto timestamp = single_field(*fields, "timestamp");
    if (!timestamp || !is_timestamp(*timestamp)) return {400, "\"timestamp\" must be 1 to 20 decimal digits"};
    return store(*content, *timestamp);
}

CardServer::Answer CardServer::store(const std::string& content, const std::string& timestamp) {
    std::lock_guard lock(upload_mutex_);
    try {
        replace_file(data_path_, content);  // data first: a new timestamp always comes with its data
        replace_file(timestamp_path_, timestamp);
    } catch (const std::system_error& error) {
        std::fputs((std::string("upload not stored: ") + error.what() + "\n").c_str(), stderr);
        return {500, "could not store the upload"};
    }
    return {200, "ok"};
}

int CardServer::bind() {
    std::error_code error;
    std::filesystem::create_directories(options_.root / folder, error);
    if (error)
        throw std::runtime_error("cannot create " + (options_.root / folder).string() + ": " +
                                 error.message());
    const int port = options_.port == 0
                         ? http_.bind_to_any_port(options_.host)
                         : (http_.bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port < 0)
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                                 " (in use, or not an address of this machine?)");
    return port;
}

bool CardServer::serve() {
    const bool served = http_.listen_after_bind();
    serving_ended_ = true;
    return served;
}

void CardServer::stop() {
    while (!http_.is_running() && !serving_ended_) std::this_thread::yield();
    http_.stop();
}

}  // namespace card_server
