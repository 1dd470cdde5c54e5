// The card server: serves the timestamp text and the enciphered card database from a folder, and
// takes the upload form that replaces both.
//
//   POST or GET /Brontal/zendri/tarot_infos_updated_time.txt ROOT/Brontal/zendri/tarot_infos_updated_time.txt
//   POST or GET /Brontal/zendri/tarot_infos.txt                ROOT/Brontal/zendri/tarot_infos.txt
//   POST /Brontal/zendri/upload_tarot_infos.php                form "pw", "content", "timestamp"
//   GET or HEAD of any other path, with a web root             WEB_ROOT/PATH (server/web_files.h)
//
// Missing files answer 404, other paths 404, other methods 405. With a web root (--web-root: the
// browser build's page) the server serves its files too, typed by their names and compressed where
// the browser accepts it, so that the page and the card files share one origin. An upload needs the right
// password as the form's first field (else 403), "content" as one line of Base64 of whole cipher blocks
// within the size limit and "timestamp" as an upload moment, and, given the database pass phrase, a "content"
// that deciphers to a complete card database (else 400; upload_check.h). Its body is taken in as it arrives
// (UploadReceiver), one upload at a time (503 while another is being received), and it replaces both files at
// once (PairFolder). Every request is logged to standard error as one line without its body.
//
// HTTP comes from libmicrohttpd: a pool of threads, each polling many connections with epoll, so
// slow clients cost a connection each and never a thread. Limits against slow or hostile clients:
// a deadline for the headers of each request (ConnectionGuard), at most `max_header_fields` header
// fields and `max_header_bytes` of headers (431), `max_connections` open connections (503 beyond),
// at most `max_requests_per_connection` requests on one keep-alive connection, and a time-out for a
// connection that stays silent mid-request. Requests that could be read in two ways are refused with
// 400 before their body is read: a NUL byte (%00) in the path, both Content-Length and
// Transfer-Encoding, more than one Content-Length (and a transfer coding other than chunked with 501).
#pragma once

#include <microhttpd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/connection_guard.h"
#include "server/served_pair.h"
#include "server/upload_check.h"
#include "server/upload_receiver.h"
#include "server/web_files.h"

namespace card_server {

struct Options {
    std::filesystem::path root;
    std::string host = "127.0.0.1";
    int port = 8787;                            // 0 picks a free port
    std::optional<std::string> password;        // none: every upload is refused
    std::optional<DatabaseCheck> database;      // none: uploads are not deciphered
    std::size_t max_content_bytes = 16u << 20;  // largest accepted "content"
    std::chrono::milliseconds header_timeout{5000};
    std::size_t max_connections = 256;
    std::optional<std::filesystem::path> web_root;  // none: only the card paths are served
};

class CardServer {
  public:
    static constexpr std::size_t max_header_fields = 100;
    static constexpr std::size_t max_header_bytes = 16 * 1024;  // request line and header fields
    static constexpr unsigned max_requests_per_connection = 100;

    explicit CardServer(const Options& options);
    ~CardServer();  // stops serving: open connections are closed
    CardServer(const CardServer&) = delete;
    CardServer& operator=(const CardServer&) = delete;

    // Takes the served folder (creating it; one server per folder), brings it into the layout of
    // PairFolder, removes what interrupted uploads left there, and starts answering requests on
    // other threads. Returns the port. Throws std::runtime_error when it cannot.
    [[nodiscard]] int start();

  private:
    struct Request;

    static void* on_request_line(void* self, const char* target, MHD_Connection* connection);
    static MHD_Result on_request(void* self, MHD_Connection* connection, const char* url, const char* method,
                                 const char* version, const char* upload_data, std::size_t* upload_data_size,
                                 void** request);
    static void on_request_ended(void* self, MHD_Connection* connection, void** request,
                                 MHD_RequestTerminationCode why);
    static void on_connection(void* self, MHD_Connection* connection, void** socket_context,
                              MHD_ConnectionNotificationCode what);

    [[nodiscard]] std::optional<Answer> check_headers(MHD_Connection* connection, Request& request);
    [[nodiscard]] MHD_Result receive_body(Request& request, std::string_view data);
    [[nodiscard]] MHD_Result answer(MHD_Connection* connection, Request& request);
    // `type`: the Content-Type, else plain text.
    [[nodiscard]] MHD_Result send(MHD_Connection* connection, Request& request, MHD_Response* response,
                                  int status, const char* type = nullptr);
    [[nodiscard]] MHD_Result send_text(MHD_Connection* connection, Request& request, const Answer& answer);
    [[nodiscard]] MHD_Result serve_file(MHD_Connection* connection, Request& request,
                                        const std::filesystem::path& path, const char* type = nullptr,
                                        bool gzip = false);
    [[nodiscard]] MHD_Result finish_upload(MHD_Connection* connection, Request& request);
    [[nodiscard]] Answer publish(UploadReceiver& upload);
    void take_folder();

    Options options_;
    std::filesystem::path folder_;
    std::filesystem::path data_path_;
    std::filesystem::path timestamp_path_;
    std::size_t max_body_bytes_;  // largest upload body: "content" at its limit in form encoding
    std::optional<UploadPassword> password_;
    PairFolder pairs_;
    UploadSlot upload_slot_;
    int folder_lock_ = -1;  // held while serving, so no other server clears our temporaries
    ConnectionGuard guard_;
    MHD_Daemon* daemon_ = nullptr;
};

}  // namespace card_server
