// A client of tarot-card-server on a plain socket, for requests no HTTP library would send: headers
// that never end, floods, bodies sent in pieces. Every wait has a generous bound (`patience`); none
// decides an outcome by its length.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test_support {

class RawClient {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds patience{30};  // far beyond any answer, even on a loaded machine

    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // False once the server has closed the connection.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR) continue;
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // True when there is something to read (or the end) within `limit`.
    [[nodiscard]] bool readable_within(std::chrono::milliseconds limit) const {
        pollfd entry{fd_, POLLIN, 0};
        return ::poll(&entry, 1, static_cast<int>(limit.count())) > 0;
    }

    // True while the server has neither answered nor closed the connection.
    [[nodiscard]] bool untouched() const { return !readable_within(std::chrono::milliseconds(0)); }

    struct Received {
        std::string bytes;
        bool ended = false;  // the server closed (or reset) the connection
    };

    // What the server sends until it closes the connection, or until `patience` runs out.
    [[nodiscard]] Received read_to_end() {
        Received out;
        const auto deadline = Clock::now() + patience;
        while (read_some(deadline, out.bytes)) {
        }
        out.ended = ended_;
        return out;
    }

    // One answer: status line and headers, then Content-Length bytes of body. Empty when the
    // connection ends first.
    [[nodiscard]] std::string read_response() {
        const auto deadline = Clock::now() + patience;
        std::size_t head_end = 0;
        while ((head_end = pending_.find("\r\n\r\n")) == std::string::npos)
            if (!read_some(deadline, pending_)) return {};
        const std::string head = pending_.substr(0, head_end + 4);
        const std::size_t length_at = head.find("Content-Length: ");
        const std::size_t length =
            length_at == std::string::npos ? 0 : std::stoul(head.substr(length_at + 16));
        while (pending_.size() < head.size() + length)
            if (!read_some(deadline, pending_)) return {};
        std::string response = pending_.substr(0, head.size() + length);
        pending_.erase(0, response.size());
        return response;
    }

  private:
    bool read_some(Clock::time_point deadline, std::string& into) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (ended_ || left.count() <= 0 || !readable_within(left)) return false;
        char buffer[64 * 1024];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            ended_ = !(got < 0 && errno == EINTR);
            return !ended_;
        }
        into.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int fd_;
    std::string pending_;
    bool ended_ = false;
};

[[nodiscard]] inline std::string status_line(std::string_view response) {
    return std::string(response.substr(0, response.find("\r\n")));
}

}  // namespace test_support
