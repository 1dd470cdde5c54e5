#include "server/card_server.h"

#include <fcntl.h>
#include <netdb.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "dbtext/card_server_paths.h"

namespace card_server {

namespace {

constexpr const char* text_type = "text/plain; charset=utf-8";

// Memory of one connection: its headers and IO buffers. Larger pools are mmap()ed afresh for every
// connection, which cost a fifth of the requests a second.
constexpr std::size_t connection_memory = 32 * 1024;
constexpr unsigned listen_backlog = 1024;
constexpr unsigned silence_timeout_s = 30;         // a connection silent this long mid-request ends
constexpr std::size_t max_read_body_bytes = 4096;  // a read is a POST with an empty body
// Threads that poll connections. Two, so one can answer while the other stores an upload; each
// more wakes up with the others for every new connection, and under ab -c 64 the slowest answers
// grew with the count (8 threads: 100 ms, 2: 15 ms).
constexpr unsigned polling_threads = 2;

enum class Route { data, timestamp, upload, web, unknown };

[[nodiscard]] Route route_of(std::string_view url) {
    if (url == dbtext::data_path) return Route::data;
    if (url == dbtext::timestamp_path) return Route::timestamp;
    if (url == dbtext::upload_path) return Route::upload;
    return Route::unknown;
}

[[nodiscard]] bool is_one_of(std::string_view method, std::initializer_list<std::string_view> methods) {
    return std::find(methods.begin(), methods.end(), method) != methods.end();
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

void log_line(const std::string& line) {
    std::fputs((line + "\n").c_str(), stderr);  // one call per line, so lines of parallel requests do not mix
}

void log_library_message(void*, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string line = std::string("tarot-card-server: ") + text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    log_line(line);
}

[[nodiscard]] std::optional<std::uint64_t> content_length(MHD_Connection* connection) {
    const char* value =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!value) return std::nullopt;
    std::uint64_t length = 0;
    const char* end = value + std::strlen(value);
    if (std::from_chars(value, end, length).ptr != end)
        return std::nullopt;  // libmicrohttpd refuses it first
    return length;
}

// How the request says where its body ends. libmicrohttpd reads a body as chunked whenever a
// Transfer-Encoding is given, and by the first Content-Length otherwise: a request that says it in
// two ways hides the end of its body from whoever reads it the other way.
[[nodiscard]] std::optional<Answer> unclear_framing(MHD_Connection* connection) {
    struct Count {
        int content_lengths = 0;
        int transfer_encodings = 0;
        bool chunked = false;
    } count;
    const MHD_KeyValueIterator tally = [](void* into, MHD_ValueKind, const char* key, const char* value) {
        auto& c = *static_cast<Count*>(into);
        if (::strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) ++c.content_lengths;
        if (::strcasecmp(key, MHD_HTTP_HEADER_TRANSFER_ENCODING) == 0) {
            ++c.transfer_encodings;
            c.chunked = value && ::strcasecmp(value, "chunked") == 0;
        }
        return MHD_YES;
    };
    MHD_get_connection_values(connection, MHD_HEADER_KIND, tally, &count);
    if (count.content_lengths > 1) return Answer{400, "more than one Content-Length"};
    if (count.content_lengths > 0 && count.transfer_encodings > 0)
        return Answer{400, "both Content-Length and Transfer-Encoding"};
    if (count.transfer_encodings > 1 || (count.transfer_encodings == 1 && !count.chunked))
        return Answer{501, "of the transfer codings only \"chunked\", given alone, is understood"};
    return std::nullopt;
}

[[nodiscard]] bool is_multipart(MHD_Connection* connection) {
    const char* type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
    return type && std::string_view(type).rfind("multipart/", 0) == 0;
}

// The socket address for `host` (a name or a numeric IPv4 or IPv6 address) and `port`.
struct ListenAddress {
    sockaddr_storage address{};
    bool ipv6 = false;
};

[[nodiscard]] ListenAddress resolve(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int error = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (error != 0) throw std::runtime_error("cannot listen on " + host + ": " + ::gai_strerror(error));
    ListenAddress out;
    std::memcpy(&out.address, found->ai_addr, found->ai_addrlen);
    out.ipv6 = found->ai_family == AF_INET6;
    ::freeaddrinfo(found);
    return out;
}

// The content of a received upload, from its staged data file (at most max_content_bytes).
std::string read_staged_content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw std::system_error(errno, std::generic_category(), path.string());
    return content;
}

}  // namespace

// Made from the request line, before libmicrohttpd decodes the path; completed with the headers.
struct CardServer::Request {
    std::string target;  // the request target as sent, %-escapes and query included
    bool begun = false;  // the headers have been seen
    std::string method;
    std::string path;  // the target without its query, for the log
    Route route = Route::unknown;
    std::optional<WebFile> web_file;  // Route::web: the file of the web root
    bool close_after = false;         // end the connection after the answer
    std::size_t bytes_in = 0;
    std::unique_ptr<UploadReceiver> upload;  // uploads only
};

CardServer::CardServer(const Options& options)
    : options_(options),
      folder_(options.root / dbtext::card_folder),
      data_path_(folder_ / dbtext::data_file),
      timestamp_path_(folder_ / dbtext::timestamp_file),
      max_body_bytes_(most_form_bytes(options.max_content_bytes)),
      pairs_(folder_, dbtext::data_file, dbtext::timestamp_file),
      guard_(options.header_timeout, options.max_connections) {
    if (options_.password) password_.emplace(*options_.password);
    options_.password.reset();  // only the digest stays
}

CardServer::~CardServer() {
    if (daemon_) MHD_stop_daemon(daemon_);  // before guard_ goes: it reports every connection closed
    if (folder_lock_ >= 0) ::close(folder_lock_);
}

void CardServer::take_folder() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) throw std::runtime_error("cannot create " + folder_.string() + ": " + error.message());
    folder_lock_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_lock_ < 0)
        throw std::runtime_error("cannot open " + folder_.string() + ": " + std::strerror(errno));
    if (::flock(folder_lock_, LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error(errno == EWOULDBLOCK
                                     ? "another tarot-card-server serves " + folder_.string()
                                     : "cannot lock " + folder_.string() + ": " + std::strerror(errno));
    PairFolder::Tidied tidied;
    try {
        tidied = pairs_.open();
    } catch (const std::system_error& failure) {
        throw std::runtime_error(failure.what());
    }
    if (tidied.took_over_files)
        log_line("tarot-card-server: moved the served files of " + folder_.string() +
                 " into a pair folder, linked from their names");
    if (tidied.temporaries > 0)
        log_line("tarot-card-server: removed " + std::to_string(tidied.temporaries) +
                 " temporary file(s) of an interrupted upload in " + folder_.string());
    if (tidied.old_pairs > 0)
        log_line("tarot-card-server: removed " + std::to_string(tidied.old_pairs) +
                 " pair folder(s) no longer served in " + folder_.string());
}

int CardServer::start() {
    take_folder();
    ListenAddress listen = resolve(options_.host, options_.port);
    // Room beyond the cap to answer refused connections; past it, clients wait in the listen queue.
    const auto most_connections = static_cast<unsigned>(options_.max_connections + 64);
    // Turbo: libmicrohttpd tries reads and accepts before epoll reports them ready and leaves out
    // some shutdown() calls; under ab -c 64 it served a fifth more requests a second.
    unsigned flags =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_TURBO | MHD_USE_ITC | MHD_USE_ERROR_LOG;
    if (listen.ipv6) flags |= MHD_USE_IPv6;
    // clang-format off
    // The port given beside the address only names it in libmicrohttpd's messages.
    daemon_ = MHD_start_daemon(flags, static_cast<std::uint16_t>(options_.port), nullptr, nullptr,
        &CardServer::on_request, this,
        MHD_OPTION_EXTERNAL_LOGGER, &log_library_message, nullptr,  // first, or early messages miss it
        MHD_OPTION_URI_LOG_CALLBACK, &CardServer::on_request_line, this,
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&listen.address),
        MHD_OPTION_LISTEN_BACKLOG_SIZE, listen_backlog,
        MHD_OPTION_THREAD_POOL_SIZE, polling_threads,
        MHD_OPTION_CONNECTION_LIMIT, most_connections,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, connection_memory,
        MHD_OPTION_CONNECTION_TIMEOUT, silence_timeout_s,
        MHD_OPTION_NOTIFY_COMPLETED, &CardServer::on_request_ended, this,
        MHD_OPTION_NOTIFY_CONNECTION, &CardServer::on_connection, this,
        MHD_OPTION_END);
    // clang-format on
    if (!daemon_)
        throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                                 " (in use, or not an address of this machine?)");
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    if (!info || info->port == 0) throw std::runtime_error("cannot tell the port listened on");
    return info->port;
}

// [libmicrohttpd callbacks] A request begins with its request line, as sent; the first call of
// on_request comes with its headers (and the path decoded), the next ones with pieces of its body,
// the last with none: then the answer goes out. on_request_ended follows every request line.
void* CardServer::on_request_line(void*, const char* target, MHD_Connection*) {
    return new Request{target ? target : ""};
}

MHD_Result CardServer::on_request(void* self, MHD_Connection* connection, const char* url, const char* method,
                                  const char*, const char* upload_data, std::size_t* upload_data_size,
                                  void** request_state) {
    auto& server = *static_cast<CardServer*>(self);
    auto* request = static_cast<Request*>(*request_state);
    if (!request->begun) {
        request->begun = true;
        request->method = method;
        request->path = request->target.substr(0, request->target.find('?'));
        request->route = route_of(url);
        if (request->route == Route::unknown && server.options_.web_root) {
            const char* encodings =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_ACCEPT_ENCODING);
            request->web_file =
                web_file(*server.options_.web_root, url, encodings && accepts_gzip(encodings));
            if (request->web_file) request->route = Route::web;
        }
        if (const auto refusal = server.check_headers(connection, *request)) {
            request->close_after = true;  // the body, if any, stays unread
            return server.send_text(connection, *request, *refusal);
        }
        return MHD_YES;
    }
    if (*upload_data_size > 0) {
        const std::string_view data(upload_data, *upload_data_size);
        *upload_data_size = 0;
        return server.receive_body(*request, data);
    }
    return server.answer(connection, *request);
}

void CardServer::on_request_ended(void* self, MHD_Connection* connection, void** request,
                                  MHD_RequestTerminationCode) {
    delete static_cast<Request*>(*request);
    *request = nullptr;
    static_cast<CardServer*>(self)->guard_.request_ended(connection);
}

void CardServer::on_connection(void* self, MHD_Connection* connection, void**,
                               MHD_ConnectionNotificationCode what) {
    auto& guard = static_cast<CardServer*>(self)->guard_;
    if (what == MHD_CONNECTION_NOTIFY_CLOSED) {
        guard.closed(connection);
        return;
    }
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info) guard.opened(connection, info->connect_fd);
}

// [answers] What can be refused from the headers alone is refused before the body is read.
std::optional<Answer> CardServer::check_headers(MHD_Connection* connection, Request& request) {
    const ConnectionGuard::Admission admission = guard_.headers_received(connection);
    request.close_after = admission.refused || admission.request_index >= max_requests_per_connection;
    if (admission.refused)
        return Answer{503, "too many connections (more than " + std::to_string(options_.max_connections) +
                               "); try again later"};
    const int fields = MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr);
    if (fields > static_cast<int>(max_header_fields))
        return Answer{431, "more than " + std::to_string(max_header_fields) + " header fields"};
    const MHD_ConnectionInfo* size =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
    if (size && size->header_size > max_header_bytes)
        return Answer{431, "request headers larger than " + std::to_string(max_header_bytes) + " bytes"};
    // libmicrohttpd decodes %00 into the end of the path it hands on: "tarot_infos.txt%00.php"
    // would read as "tarot_infos.txt".
    if (request.target.find("%00") != std::string::npos)
        return Answer{400, "a NUL byte (%00) in the request target"};
    if (auto refusal = unclear_framing(connection)) return refusal;

    switch (request.route) {
        case Route::unknown:
            return Answer{404, "not found"};
        case Route::data:
        case Route::timestamp:
            if (!is_one_of(request.method, {"GET", "HEAD", "POST"}))
                return Answer{405, "read with GET or POST"};
            if (content_length(connection).value_or(0) > max_read_body_bytes)
                return Answer{413, "a read takes no body"};
            return std::nullopt;
        case Route::web:
            if (!is_one_of(request.method, {"GET", "HEAD"})) return Answer{405, "read the page with GET"};
            if (content_length(connection).value_or(0) > 0) return Answer{413, "a read takes no body"};
            return std::nullopt;
        case Route::upload:
            if (request.method != "POST") return Answer{405, "upload with POST"};
            if (is_multipart(connection)) return Answer{400, "send the form URL-encoded, not as multipart"};
            if (content_length(connection).value_or(0) > max_body_bytes_)
                return Answer{413, "upload larger than " + std::to_string(max_body_bytes_) + " bytes"};
            if (!password_) return Answer{403, "uploads are disabled: the server has no upload password"};
            request.upload = std::make_unique<UploadReceiver>(*password_, upload_slot_, pairs_,
                                                              options_.max_content_bytes);
            return std::nullopt;
    }
    return std::nullopt;
}

// A body without a length (chunked) that grows past the limit cannot be answered any more once it
// is being read: the connection is closed instead.
MHD_Result CardServer::receive_body(Request& request, std::string_view data) {
    request.bytes_in += data.size();
    const std::size_t limit = request.route == Route::upload ? max_body_bytes_
                              : request.route == Route::web  ? 0
                                                             : max_read_body_bytes;
    if (request.bytes_in > limit) {
        log_line(request.method + " " + printable(request.path) + " 413 " + std::to_string(request.bytes_in) +
                 " bytes in, body over " + std::to_string(limit) + " bytes: connection closed");
        return MHD_NO;
    }
    if (request.upload) request.upload->receive(data);
    return MHD_YES;
}

MHD_Result CardServer::answer(MHD_Connection* connection, Request& request) {
    switch (request.route) {
        case Route::data:
            return serve_file(connection, request, data_path_);
        case Route::timestamp:
            return serve_file(connection, request, timestamp_path_);
        case Route::upload:
            return finish_upload(connection, request);
        case Route::web:
            return serve_file(connection, request, request.web_file->path, request.web_file->type.c_str(),
                              request.web_file->gzip);
        case Route::unknown:
            break;
    }
    return send_text(connection, request, {404, "not found"});
}

MHD_Result CardServer::send(MHD_Connection* connection, Request& request, MHD_Response* response, int status,
                            const char* type) {
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type ? type : text_type);
    if (request.close_after) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    if (status == 405)
        MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW,
                                request.route == Route::upload ? "POST"
                                : request.route == Route::web  ? "GET, HEAD"
                                                               : "GET, HEAD, POST");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(status), response);
    MHD_destroy_response(response);  // libmicrohttpd keeps its own reference until it is sent
    return queued;
}

MHD_Result CardServer::send_text(MHD_Connection* connection, Request& request, const Answer& answer) {
    log_line(request.method + " " + printable(request.path) + " " + std::to_string(answer.status) + " " +
             std::to_string(request.bytes_in) + " bytes in, " + std::to_string(answer.text.size()) +
             " bytes out");
    auto* response = MHD_create_response_from_buffer(
        answer.text.size(), const_cast<char*>(answer.text.data()), MHD_RESPMEM_MUST_COPY);
    return send(connection, request, response, answer.status);
}

// The open descriptor keeps the file it names even when an upload renames a new one over it, so an
// answer is always one whole version of the file. libmicrohttpd sends it with sendfile.
MHD_Result CardServer::serve_file(MHD_Connection* connection, Request& request,
                                  const std::filesystem::path& path, const char* type, bool gzip) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        const int error = errno;
        const bool missing = error == ENOENT;
        if (fd >= 0) ::close(fd);
        if (!missing)
            log_line("tarot-card-server: cannot read " + path.string() + ": " + std::strerror(error));
        return send_text(connection, request,
                         missing ? Answer{404, "not found"} : Answer{500, "cannot read the file"});
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    MHD_Response* response = MHD_create_response_from_fd64(size, fd);
    if (!response) {
        ::close(fd);
        return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-cache");
    if (request.route == Route::web)
        MHD_add_response_header(response, MHD_HTTP_HEADER_VARY, "Accept-Encoding");
    if (gzip) MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_ENCODING, "gzip");
    log_line(request.method + " " + printable(request.path) + " 200 " + std::to_string(request.bytes_in) +
             " bytes in, " + std::to_string(size) + " bytes out" + (gzip ? " (gzip)" : ""));
    return send(connection, request, response, 200, type);
}

// [uploads]
MHD_Result CardServer::finish_upload(MHD_Connection* connection, Request& request) {
    UploadReceiver& upload = *request.upload;
    const std::optional<Answer> refusal = upload.finish();
    if (!upload.store_error().empty()) log_line("upload not stored: " + upload.store_error());
    const Answer answer = refusal ? *refusal : publish(upload);
    request.upload.reset();  // gives the upload slot back before the answer goes out
    return send_text(connection, request, answer);
}

// The upload has been received whole, its password checked and its fields read: it is made the
// served pair here.
Answer CardServer::publish(UploadReceiver& upload) {
    try {
        const std::string content = read_staged_content(upload.staged().data_path());
        if (const auto refusal = upload_refusal(content, upload.timestamp(), options_.database,
                                                std::chrono::system_clock::now()))
            return {400, *refusal};
        upload.staged().commit(upload.timestamp());
    } catch (const std::system_error& error) {
        log_line(std::string("upload not stored: ") + error.what());
        return {500, "could not store the upload"};
    }
    return {200, "ok"};
}

}  // namespace card_server
