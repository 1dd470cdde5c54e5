#include "server/connection_guard.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace card_server {

namespace {

// How often the watchdog looks: a tenth of the deadline, so a request is cut off at most 10 % late.
[[nodiscard]] std::chrono::milliseconds watch_interval(std::chrono::milliseconds header_timeout) {
    return std::clamp(header_timeout / 10, std::chrono::milliseconds(5), std::chrono::milliseconds(250));
}

}  // namespace

ConnectionGuard::ConnectionGuard(std::chrono::milliseconds header_timeout, std::size_t max_connections)
    : header_timeout_(header_timeout), max_connections_(max_connections), watchdog_([this] { watch(); }) {}

ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    watchdog_.join();
}

void ConnectionGuard::opened(const void* connection, int socket) {
    std::lock_guard lock(mutex_);
    const bool refused = connections_.size() >= max_connections_;
    connections_.insert_or_assign(connection, Entry{socket, refused, true, Clock::now() + header_timeout_});
}

void ConnectionGuard::closed(const void* connection) {
    std::lock_guard lock(mutex_);
    connections_.erase(connection);
}

ConnectionGuard::Admission ConnectionGuard::headers_received(const void* connection) {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(connection);
    if (found == connections_.end()) return {false, 1};  // not seen opening: cannot happen, but harmless
    found->second.awaiting_headers = false;
    return {found->second.refused, ++found->second.requests};
}

void ConnectionGuard::request_ended(const void* connection) {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(connection);
    if (found == connections_.end()) return;
    found->second.awaiting_headers = true;
    found->second.deadline = Clock::now() + header_timeout_;
}

void ConnectionGuard::watch() {
    const auto interval = watch_interval(header_timeout_);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, interval);
        cut_off_late_requests(Clock::now());
    }
}

// Runs with the mutex held: an entry still listed has its descriptor open.
void ConnectionGuard::cut_off_late_requests(Clock::time_point now) {
    for (auto& [connection, entry] : connections_) {
        if (!entry.awaiting_headers || now < entry.deadline) continue;
        entry.awaiting_headers = false;  // once is enough: libmicrohttpd closes it next
        // A keep-alive connection idle since its last answer ends without a log line.
        if (entry.requests == 0) {
            const std::string line =
                "tarot-card-server: connection closed: request headers not complete within " +
                std::to_string(header_timeout_.count()) + " ms\n";
            std::fputs(line.c_str(), stderr);
        }
        ::shutdown(entry.socket, SHUT_RDWR);
    }
}

}  // namespace card_server
