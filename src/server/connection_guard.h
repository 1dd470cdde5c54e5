// The limits on the card server's connections that libmicrohttpd does not keep by itself: a deadline
// for the headers of every request, and a cap on open connections.
//
// libmicrohttpd times a connection out only after a stretch of silence, so a client that sends one
// header line every few seconds would hold its connection for ever. The guard gives every request
// `header_timeout` from the moment the connection opens, or the previous request on it ends, until
// its headers are complete; a watchdog thread shuts down the socket of a request that misses it
// (libmicrohttpd then sees the socket end and closes the connection). An idle keep-alive connection
// waiting for its next request ends the same way.
//
// Connections are numbered by the guard as they open: while more than `max_connections` are open,
// each new one is marked to be refused, and the server answers its request with 503.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace card_server {

class ConnectionGuard {
  public:
    using Clock = std::chrono::steady_clock;

    ConnectionGuard(std::chrono::milliseconds header_timeout, std::size_t max_connections);
    ~ConnectionGuard();  // stops the watchdog
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // What the server needs to know about a request whose headers have arrived.
    struct Admission {
        bool refused;            // the connection opened while the cap was reached
        unsigned request_index;  // 1 for the first request on the connection
    };

    // The connection callbacks, keyed by libmicrohttpd's connection; `socket` is its descriptor.
    // `closed` must come before the descriptor is closed, so the watchdog never shuts down a
    // descriptor that has been reused for another connection.
    void opened(const void* connection, int socket);
    void closed(const void* connection);
    [[nodiscard]] Admission headers_received(const void* connection);
    void request_ended(const void* connection);

    [[nodiscard]] std::chrono::milliseconds header_timeout() const noexcept { return header_timeout_; }

  private:
    struct Entry {
        int socket;
        bool refused;
        bool awaiting_headers = true;
        Clock::time_point deadline;
        unsigned requests = 0;
    };

    void watch();
    void cut_off_late_requests(Clock::time_point now);

    const std::chrono::milliseconds header_timeout_;
    const std::size_t max_connections_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::unordered_map<const void*, Entry> connections_;
    std::thread watchdog_;
};

}  // namespace card_server
