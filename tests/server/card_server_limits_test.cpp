// tarot-card-server against clients that are slow, greedy or hostile, talked to over plain sockets:
// requests whose headers never end, floods of header lines, too many connections, long keep-alive
// runs, bodies whose end is unclear. Every wait has a generous bound; none decides the outcome by
// its length.
#include <gtest/gtest.h>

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

#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/raw_client.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::CardServerFiles;
using test_support::CardServerProgram;
using test_support::RawClient;
using test_support::read_file;
using test_support::status_line;
using test_support::TempDir;
using Clock = RawClient::Clock;

// Each test starts a server process on its own temporary root, with the limit under test passed as
// an option or left at its default, and then sends hand-written bytes over plain sockets. The
// constructor puts a data file in place before the start, so an ordinary fetch() has something to
// answer 200 with. Several tests end with such a fetch() to show that the server still serves
// after the abuse. start() must run before port() or fetch(), because server_ is empty until then.
constexpr const char* data_path = "/Brontal/zendri/tarot_infos.txt";
constexpr auto patience = RawClient::patience;

// The empty line that ends the headers is left out, so a caller can add more header lines, finish
// with "\r\n", or leave the request unfinished. Each line in extra_lines must bring its own
// "\r\n".
[[nodiscard]] std::string request_head(std::string_view extra_lines = "") {
    return std::string("GET ") + data_path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(extra_lines);
}

// The server's peak resident memory, from /proc.
[[nodiscard]] std::size_t peak_memory_mb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // rfind with position 0 tests whether the line starts with the label. stoul skips the blanks
    // after it and stops at the unit, and the division turns kB into MB: "VmHWM:   12345 kB" gives
    // 12.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) / 1024;
    throw std::runtime_error("no VmHWM for process " + std::to_string(pid));
}

class CardServerLimitsTest : public testing::Test {
  protected:
    CardServerLimitsTest() { files_.write_data("QUJD"); }

    // The server starts here and not in the constructor because the options differ from test to
    // test, and because some files must be in the folder before it starts.
    void start(const std::vector<std::string>& options = {}) {
        server_.emplace(root_.path(), log_path(), fs::path{}, 0, options);
    }
    [[nodiscard]] fs::path log_path() const { return root_.path() / "server.log"; }
    [[nodiscard]] fs::path folder() const { return root_.path() / "Brontal" / "zendri"; }
    [[nodiscard]] int port() const { return server_->port(); }

    // A whole request on a new connection; the answer up to the server's close.
    [[nodiscard]] std::string fetch(std::string_view extra_lines = "") const {
        RawClient client(port());
        // Without "Connection: close" the server would keep the connection open for another
        // request, and read_to_end() would have no end to read to.
        client.send(request_head(extra_lines) + "Connection: close\r\n\r\n");
        return client.read_to_end().bytes;
    }

    // The order of these members matters: files_ is built from root_'s path, and destruction runs
    // backwards, so the server is gone before its folder is.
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
    // A server that gave each connection a worker of its own from a small pool would have them all
    // stuck on unfinished headers by now, and this request would wait.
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
    // A failed send means that the connection is gone, and something to read means that the server
    // has answered or closed. The headers are never finished here, so either one counts as the
    // cut. The 50 ms wait also sets the pace of the trickle.
    for (int line = 0; !cut_off && Clock::now() < give_up; ++line)
        cut_off =
            !client.send("X-Trickle-" + std::to_string(line) + ": 1\r\n") || client.readable_within(50ms);
    ASSERT_TRUE(cut_off) << "still reading headers after " << patience.count() << " s";
    const RawClient::Received rest = client.read_to_end();
    EXPECT_TRUE(rest.ended);
    // The cut comes without an HTTP answer: the connection just ends.
    EXPECT_EQ(rest.bytes, "");
    // The log line ties the close to the header deadline and not to some other reason.
    EXPECT_NE(read_file(log_path()).find("request headers not complete within 300 ms"), std::string::npos);
    EXPECT_EQ(status_line(fetch()), "HTTP/1.1 200 OK");
}

TEST_F(CardServerLimitsTest, HeaderFloodsAreCutShortAndTheServerStaysSmall) {
    start();
    std::string lines;
    // One line is 12 bytes, so each send carries 60,000 bytes and a connection that got through
    // all 200 rounds would have sent 12 MB.
    for (int i = 0; i < 5000; ++i) lines += "X-Flood: 1\r\n";
    constexpr int floods = 8;
    constexpr int rounds = 200;  // 1,000,000 header lines per connection
    // Sized before the threads start and not resized after, so each thread can write its own
    // element without a lock.
    std::vector<int> sent_rounds(floods, 0);
    std::vector<int> ended(floods, 0);  // not vector<bool>: each thread writes its own element
    std::vector<std::thread> threads;
    for (int f = 0; f < floods; ++f)
        threads.emplace_back([&, f] {
            RawClient client(port());
            bool open = client.send(request_head());
            // The loop ends early when a send fails, which is how a client notices that the server
            // has closed. Bytes may still lie in socket buffers then, so the count can be higher
            // than what the server read.
            while (open && sent_rounds[f] < rounds) {
                open = client.send(lines);
                if (open) ++sent_rounds[f];
            }
            ended[f] = client.read_to_end().ended;
        });
    // The threads use this function's locals by reference, and their counts are final only after
    // the join.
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
    // The numbered names make every line a field of its own. With 1-byte values, 98 fields come to
    // 1,362 bytes, so only their number can matter. With 4096-byte values a line is 4,109 bytes:
    // three make 12,327 and five make 20,545, far below 100 fields, so only the size can matter.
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
        // No "Connection: close" here: HTTP/1.1 then keeps the connection open after the answer,
        // so it goes on taking one of the four places while idle.
        ASSERT_TRUE(held.back()->send(request_head() + "\r\n"));
        ASSERT_EQ(status_line(held.back()->read_response()), "HTTP/1.1 200 OK");  // open and counted
    }
    const std::string refused = fetch();
    EXPECT_EQ(status_line(refused), "HTTP/1.1 503 Service Unavailable");
    EXPECT_NE(refused.find("too many connections (more than 4); try again later"), std::string::npos)
        << refused;

    // Destroying the client closes its connection and frees one place.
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
        // Compares two truth values: the header must be absent from answers 1 to 99 and present in
        // answer 100.
        EXPECT_EQ(response.find("Connection: close") != std::string::npos, i == 100);
    }
    EXPECT_TRUE(client.read_to_end().ended);
}

TEST_F(CardServerLimitsTest, RequestsWhosePathOrBodyIsUnclearAreAnsweredOnceAndClosed) {
    // The request hidden behind the chunks asks for this file, so a server that ran it would send
    // a second, complete answer.
    files_.write_timestamp("1700000000");
    start();
    const std::string host = " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // In these requests two readers could disagree on where the body ends. By its Content-Length
    // of 4 the second case's body is "0\r\n\r", by its chunks it is the 5 bytes "0\r\n\r\n", and
    // what follows looks like a new request. With two lengths, 0 would leave "hello" as the start
    // of the next request.
    const struct {
        const char* name;
        std::string request;
        const char* status;
    } cases[] = {
        {"a NUL byte in the path", "GET /Brontal/zendri/tarot_infos.txt%00.php" + host + "\r\n",
         "HTTP/1.1 400 Bad Request"},
        {"Content-Length and chunked, with a request behind the chunks",
         "POST /Brontal/zendri/tarot_infos.txt" + host +
             "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"
             "GET /Brontal/zendri/tarot_infos_updated_time.txt" +
             host + "\r\n",
         "HTTP/1.1 400 Bad Request"},
        {"two Content-Length",
         "POST /Brontal/zendri/tarot_infos.txt" + host +
             "Content-Length: 0\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 400 Bad Request"},
        {"a transfer coding other than chunked",
         "POST /Brontal/zendri/tarot_infos.txt" + host + "Transfer-Encoding: gzip\r\n\r\nxyz",
         "HTTP/1.1 501 Not Implemented"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(port());
        ASSERT_TRUE(client.send(c.request));
        const RawClient::Received received = client.read_to_end();
        EXPECT_TRUE(received.ended) << "the connection stays open";
        EXPECT_EQ(status_line(received.bytes), c.status) << received.bytes;
        std::size_t answers = 0;
        // Counts the status lines in all that was received. The ++at steps past the match just
        // found, since find would otherwise return the same place for ever.
        for (std::size_t at = 0; (at = received.bytes.find("HTTP/1.1 ", at)) != std::string::npos; ++at)
            ++answers;
        EXPECT_EQ(answers, 1u) << received.bytes;
    }
    EXPECT_EQ(status_line(fetch()), "HTTP/1.1 200 OK");
}

TEST_F(CardServerLimitsTest, TemporariesOfAnInterruptedUploadAreRemovedAtStart) {
    // What a server killed while writing an upload leaves: mkostemp's six letters after the name.
    const std::vector<std::string> stale = {".tarot_infos.txt.Ab12Cd",
                                            ".tarot_infos_updated_time.txt.x9Y8z7"};
    // Near misses that must stay: the data file itself, seven letters after the name instead of
    // six, three letters, and a name that does not begin with the dot.
    const std::vector<std::string> kept = {"tarot_infos.txt", ".tarot_infos.txt.Ab12Cd7",
                                           ".tarot_infos.txt.bak", "notes.tarot_infos.txt.Ab12Cd"};
    std::ofstream(folder() / stale[0]) << std::string(4 << 20, 'A');
    std::ofstream(folder() / stale[1]) << "17";
    // The data file already exists from the constructor. Opening it here would empty it and break
    // the last check of this test.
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
    // run_program returns when the program has ended, so the refusal must be an exit. Port 0 lets
    // the system pick a free port, so the two servers can clash over the folder but not over the
    // port.
    const test_support::ProgramRun second = test_support::run_program(
        {TAROT_CARD_SERVER, "--root", root_.path().string(), "--listen", "127.0.0.1:0"},
        root_.path() / "second.out");
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_NE(second.output.find("another tarot-card-server serves"), std::string::npos) << second.output;
    EXPECT_EQ(status_line(fetch()), "HTTP/1.1 200 OK");
}

}  // namespace
