// tarot-card-server against clients that are slow, greedy or hostile, talked to over plain sockets:
// requests whose headers never end, floods of header lines, too many connections, long keep-alive
// runs. Every wait has a generous bound; none decides the outcome by its length.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dbtext/card_server_paths.h"
#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_support::CardServerFiles;
using test_support::CardServerProgram;
using test_support::read_file;
using test_support::TempDir;

using dbtext::data_path;
constexpr auto patience = 30s;  // far beyond any answer here, even on a loaded machine

[[nodiscard]] std::string request_head(std::string_view extra_lines = "") {
    return std::string("GET ") + data_path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(extra_lines);
}

// A client on a plain socket.
class RawClient {
  public:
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
    [[nodiscard]] bool untouched() const { return !readable_within(0ms); }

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
        if (ended_ || left <= 0ms || !readable_within(left)) return false;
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

[[nodiscard]] std::string status_line(std::string_view response) {
    return std::string(response.substr(0, response.find("\r\n")));
}

// The server's peak resident memory, from /proc.
[[nodiscard]] std::size_t peak_memory_mb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) / 1024;
    throw std::runtime_error("no VmHWM for process " + std::to_string(pid));
}

class CardServerLimitsTest : public testing::Test {
  protected:
    CardServerLimitsTest() { files_.write_data("QUJD"); }

    void start(const std::vector<std::string>& options = {}) {
        server_.emplace(root_.path(), log_path(), fs::path{}, 0, options);
    }
    [[nodiscard]] fs::path log_path() const { return root_.path() / "server.log"; }
    [[nodiscard]] fs::path folder() const { return root_.path() / dbtext::card_folder; }
    [[nodiscard]] int port() const { return server_->port(); }

    // A whole request on a new connection; the answer up to the server's close.
    [[nodiscard]] std::string fetch(std::string_view extra_lines = "") const {
        RawClient client(port());
        client.send(request_head(extra_lines) + "Connection: close\r\n\r\n");
        return client.read_to_end().bytes;
    }

    TempDir root_;
    CardServerFiles files_{root_.path()};
    std::optional<CardServerProgram> server_;
};

TEST_F(CardServerLimitsTest, SixtyFourSlowClientsDoNotKeepANormalClientWaiting) {
    start({"--header-timeout-ms", "600000"});  // the slow clients stay until the test ends
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawClient>(port()));
        ASSERT_TRUE(slow.back()->send(request_head("X-Slow: 1\r\n")));  // headers begun, never ended
    }
    EXPECT_EQ(status_line(fetch()), "HTTP/1.1 200 OK");
    // Answered while every slow client still holds its connection, not after some were let go.
    for (const auto& client : slow) EXPECT_TRUE(client->untouched());
}

TEST_F(CardServerLimitsTest, HeadersThatTrickleInAreCutOffAtTheDeadline) {
    start({"--header-timeout-ms", "300"});
    RawClient client(port());
    ASSERT_TRUE(client.send(request_head()));
    // One header line every 50 ms: never silent for long, so only a deadline for the whole headers ends it.
    const auto give_up = Clock::now() + patience;
    bool cut_off = false;
    for (int line = 0; !cut_off && Clock::now() < give_up; ++line)
        cut_off =
            !client.send("X-Trickle-" + std::to_string(line) + ": 1\r\n") || client.readable_within(50ms);
    ASSERT_TRUE(cut_off) << "still reading headers after " << patience.count() << " s";
    const RawClient::Received rest = client.read_to_end();
    EXPECT_TRUE(rest.ended);
    EXPECT_EQ(rest.bytes, "");
    EXPECT_NE(read_file(log_path()).find("request headers not complete within 300 ms"), std::string::npos);
    EXPECT_EQ(status_line(fetch()), "HTTP/1.1 200 OK");
}

TEST_F(CardServerLimitsTest, HeaderFloodsAreCutShortAndTheServerStaysSmall) {
    start();
    std::string lines;
    for (int i = 0; i < 5000; ++i) lines += "X-Flood: 1\r\n";
    constexpr int floods = 8;
    constexpr int rounds = 200;  // 1,000,000 header lines per connection
    std::vector<int> sent_rounds(floods, 0);
    std::vector<int> ended(floods, 0);  // not vector<bool>: each thread writes its own element
    std::vector<std::thread> threads;
    for (int f = 0; f < floods; ++f)
        threads.emplace_back([&, f] {
            RawClient client(port());
            bool open = client.send(request_head());
            while (open && sent_rounds[f] < rounds) {
                open = client.send(lines);
                if (open) ++sent_rounds[f];
            }
            ended[f] = client.read_to_end().ended;
        });
    for (auto& thread : threads) thread.join();
    for (int f = 0; f < floods; ++f) {
        SCOPED_TRACE("flood " + std::to_string(f));
        EXPECT_LT(sent_rounds[f], rounds) << "the server took all 1,000,000 header lines";
        EXPECT_TRUE(ended[f]);
    }
    EXPECT_EQ(status_line(fetch()), "HTTP/1.1 200 OK");
    // Generous, for sanitizer builds; without the limits the floods took a gigabyte.
    EXPECT_LT(peak_memory_mb(server_->pid()), 300u);
}

TEST_F(CardServerLimitsTest, TooManyHeaderFieldsOrBytesAnswer431) {
    start();
    const auto fields = [](int count, std::size_t value_size) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += "X-Field-" + std::to_string(i) + ": " + std::string(value_size, 'v') + "\r\n";
        return out;
    };
    // Host and Connection come with every request here: 98 more fields make 100.
    const struct {
        const char* name;
        std::string lines;
        const char* status;
    } cases[] = {
        {"100 fields", fields(98, 1), "HTTP/1.1 200 OK"},
        {"101 fields", fields(99, 1), "HTTP/1.1 431 Request Header Fields Too Large"},
        {"12 KiB of headers", fields(3, 4096), "HTTP/1.1 200 OK"},
        {"20 KiB of headers", fields(5, 4096), "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(status_line(fetch(c.lines)), c.status);
    }
}

TEST_F(CardServerLimitsTest, ConnectionsOverTheCapAreAnswered503UntilOneCloses) {
    start({"--max-connections", "4"});
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawClient>(port()));
        ASSERT_TRUE(held.back()->send(request_head() + "\r\n"));
        ASSERT_EQ(status_line(held.back()->read_response()), "HTTP/1.1 200 OK");  // open and counted
    }
    const std::string refused = fetch();
    EXPECT_EQ(status_line(refused), "HTTP/1.1 503 Service Unavailable");
    EXPECT_NE(refused.find("too many connections (more than 4); try again later"), std::string::npos)
        << refused;

    held.pop_back();
    // The server learns of the close on its own threads: ask again until it has.
    const auto give_up = Clock::now() + patience;
    std::string answer;
    do answer = status_line(fetch());
    while (answer != "HTTP/1.1 200 OK" && Clock::now() < give_up);
    EXPECT_EQ(answer, "HTTP/1.1 200 OK");
}

TEST_F(CardServerLimitsTest, AKeepAliveConnectionServesAHundredRequestsThenCloses) {
    start();
    RawClient client(port());
    for (int i = 1; i <= 100; ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        ASSERT_TRUE(client.send(request_head() + "\r\n"));
        const std::string response = client.read_response();
        ASSERT_EQ(status_line(response), "HTTP/1.1 200 OK");
        EXPECT_EQ(response.find("Connection: close") != std::string::npos, i == 100);
    }
    EXPECT_TRUE(client.read_to_end().ended);
}

TEST_F(CardServerLimitsTest, TemporariesOfAnInterruptedUploadAreRemovedAtStart) {
    // What a server killed while writing an upload leaves: mkostemp's six letters after the name.
    const std::vector<std::string> stale = {".tarot_infos.txt.Ab12Cd",
                                            ".tarot_infos_updated_time.txt.x9Y8z7"};
    const std::vector<std::string> kept = {"tarot_infos.txt", ".tarot_infos.txt.Ab12Cd7",
                                           ".tarot_infos.txt.bak", "notes.tarot_infos.txt.Ab12Cd"};
    std::ofstream(folder() / stale[0]) << std::string(4 << 20, 'A');
    std::ofstream(folder() / stale[1]) << "17";
    for (const auto& name : kept)
        if (!fs::exists(folder() / name)) std::ofstream(folder() / name) << "x";
    start();
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(folder() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder() / name)) << name;
    EXPECT_NE(read_file(log_path()).find("removed 2 temporary file(s) of an interrupted upload"),
              std::string::npos);
    EXPECT_EQ(files_.data(), "QUJD");
}

TEST_F(CardServerLimitsTest, ASecondServerForTheSameFolderRefusesToStart) {
    start();
    const test_support::ProgramRun second = test_support::run_program(
        {TAROT_CARD_SERVER, "--root", root_.path().string(), "--listen", "127.0.0.1:0"},
        root_.path() / "second.out");
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_NE(second.output.find("another tarot-card-server serves"), std::string::npos) << second.output;
    EXPECT_EQ(status_line(fetch()), "HTTP/1.1 200 OK");
}

}  // namespace
