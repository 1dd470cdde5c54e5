// The card server: serves the timestamp text and the enciphered card database from a folder, and
// takes the upload form that replaces both.
//
//   POST or GET /Brontal/zendri/tarot_infos_updated_time.txt ROOT/Brontal/zendri/tarot_infos_updated_time.txt
//   POST or GET /Brontal/zendri/tarot_infos.txt                ROOT/Brontal/zendri/tarot_infos.txt
//   POST /Brontal/zendri/upload_tarot_infos.php                form "pw", "content", "timestamp"
//
// Missing files answer 404. An upload needs the right password (else 403), "content" as one line of
// Base64 within the size limit and "timestamp" as 1 to 20 digits (else 400); it then replaces the
// data file and then the timestamp file, each atomically, one upload at a time. Every request is
// logged to standard error as one line without its body.
#pragma once

#include <httplib.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace card_server {

struct Options {
    std::filesystem::path root;
    std::string host = "127.0.0.1";
    int port = 8787;                            // 0 picks a free port
    std::optional<std::string> password;        // none: every upload is refused
    std::size_t max_content_bytes = 16u << 20;  // largest accepted "content"
};

// Keeps only the SHA-256 digest of the password and compares digests in constant time, so neither
// the length nor the letters of the password leak through response times.
class UploadPassword {
  public:
    explicit UploadPassword(std::string_view password);
    [[nodiscard]] bool matches(std::string_view candidate) const;

  private:
    using Digest = std::array<unsigned char, 32>;
    [[nodiscard]] static Digest digest(std::string_view text);
    Digest digest_;
};

class CardServer {
  public:
    explicit CardServer(const Options& options);

    // Opens the listening socket; returns the port. Throws std::runtime_error when it cannot.
    [[nodiscard]] int bind();
    // Answers requests until stop(); false when serving failed.
    [[nodiscard]] bool serve();
    // From another thread: ends serve() (waits until it has begun, so an early stop is not lost).
    void stop();

  private:
    struct Answer {
        int status;
        std::string text;
        bool body_unread = false;  // the request body was not read to its end
    };

    void add_routes();
    void serve_file(const std::filesystem::path& path, httplib::Response& res) const;
    [[nodiscard]] Answer receive_upload(const httplib::Request& req, const httplib::ContentReader& reader);
    [[nodiscard]] Answer accept_upload(std::string_view body);
    [[nodiscard]] Answer store(const std::string& content, const std::string& timestamp);

    Options options_;
    std::filesystem::path data_path_;
    std::filesystem::path timestamp_path_;
    std::size_t max_body_bytes_;  // largest upload body: "content" at its limit in form encoding
    std::optional<UploadPassword> password_;
    std::mutex upload_mutex_;  // one upload at a time, so the two files always come from one upload
    httplib::Server http_;
    std::atomic<bool> serving_ended_{false};
};

}  // namespace card_server
