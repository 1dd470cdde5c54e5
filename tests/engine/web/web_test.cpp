// The web request layer against a real HTTP server on 127.0.0.1, started by each test.
#include "platform/web.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "platform/settings.h"
#include "support/temp_dir.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// An HTTP server that is ready when its constructor returns and has stopped when its destructor
// ends. The system picks a free port, so tests running side by side don't collide. Handlers run on
// the server's threads, not on the test's.
class TestServer {
  public:
    // Takes any httplib server: the TLS test hands in an SSLServer with the scheme "https", which
    // url() then puts in front.
    explicit TestServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                        std::string scheme = "http")
        : server_(std::move(server)),
          scheme_(std::move(scheme)),
          port_(server_->bind_to_any_port("127.0.0.1")) {
        server_->set_keep_alive_max_count(
            1);  // close after each answer, so stop() has no idle connection to wait for
        // listen_after_bind blocks while the server runs, so it gets its own thread. The loop
        // below it waits until the server is running; otherwise a very short test could call
        // stop() before listening has begun.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::yield();
    }
    ~TestServer() {
        // stop() makes the listening call return, which lets join() finish. A std::thread still
        // joinable when destroyed would end the program.
        server_->stop();
        thread_.join();
    }
    // Routes are added to the running server, each before the request that needs it.
    [[nodiscard]] httplib::Server& routes() { return *server_; }
    [[nodiscard]] std::string url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    // Must stay declared before `port_`, whose initialiser binds this server.
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_;
    std::thread thread_;
};

// Holds a streaming answer open until the test ends (declared after the server, so it lets go first).
class Gate {
  public:
    ~Gate() { open(); }
    // Opens for good: nothing closes the gate again, and a second call does no harm. The lock is
    // released before the notification, so woken waiters don't run straight into it.
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void wait_open() {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so a gate opened earlier lets the caller
        // through at once, and a spurious wake-up goes back to waiting.
        changed_.wait(lock, [&] { return open_; });
    }
    // Waits for `span` at most; true when the gate opened meanwhile.
    bool wait_open_for(std::chrono::milliseconds span) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, span, [&] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// Streams `total` bytes in chunks without Content-Length (chunked transfer coding).
void stream_chunked(httplib::Response& res, std::size_t total) {
    // httplib calls the provider again and again with the number of bytes sent so far. For 10000
    // bytes it writes 4096, 4096 and 1808, and the fourth call ends the answer.
    res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= total) {
            sink.done();
            return true;
        }
        // Capped at what is left, so the size is exact to the byte; the cap test depends on 1000
        // and 1001 being told apart.
        const std::string chunk(std::min<std::size_t>(4096, total - offset), 'x');
        // False once the client has hung up, which makes httplib give up the answer.
        return sink.write(chunk.data(), chunk.size());
    });
}

// Undoes form encoding byte by byte, so multi-byte UTF-8 characters come back together in order.
// "a+b%2B" becomes "a b+".
[[nodiscard]] std::string percent_decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            // stoi throws when the two characters don't begin with a hexadecimal digit. A '%' with
            // fewer than two characters behind it doesn't come here and is kept as it is.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// name=value pairs of a URL-encoded body, in the order they were sent.
[[nodiscard]] Fields decode_form(const std::string& body) {
    Fields fields;
    std::size_t start = 0;
    // With `<=`, the empty piece after a final '&' and an empty body each still give one pair. For
    // "a=1&b=", start goes 0, 4, 7 and the loop ends as 7 exceeds the length 6.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        // The body is split before anything is decoded, so an encoded '&' or '=' inside a value
        // cannot be mistaken for a separator.
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        fields.emplace_back(percent_decode(pair.substr(0, eq)), percent_decode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

// A port on 127.0.0.1 that was bound and closed again, so nothing listens on it.
[[nodiscard]] int closed_port() {
    // The port in the zeroed address is 0, which asks the system for a free one; getsockname then
    // tells which it was. The socket never listens, so a later connection to that port is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(fd);
    return ntohs(address.sin_port);
}

// The web limits are shared by the whole process. The fixture saves them before each test and puts
// them back afterwards, so a test may tighten them without affecting the next.
class WebRequestTest : public testing::Test {
  protected:
    void SetUp() override { saved_ = engine::web_limits(); }
    void TearDown() override {
        gate.open();  // lets blocked handlers finish before the server stops
        engine::set_web_limits(saved_);
    }

    // Declared before the server, so it outlives the handlers that wait on it.
    Gate gate;
    TestServer server_;

  private:
    engine::WebLimits saved_;
};

TEST_F(WebRequestTest, PostReturnsTheBodyAndStatusOfTheAnswer) {
    server_.routes().Post("/text", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("answer to " + req.body, "text/plain");
    });
    auto request = engine::web_post(server_.url("/text"), "question");
    // Blocks until the request is done, so the checks below need no polling.
    request->wait();
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->has_error()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), "answer to question");
    EXPECT_EQ(request->url(), server_.url("/text"));
}

TEST_F(WebRequestTest, PostWithoutBodyArrivesAsAnEmptyPost) {
    // The handler fills these on a server thread; the test reads them only after wait(), when the
    // answer has come in. "unset" tells an empty body apart from a handler that did not run.
    std::string method, body = "unset", length;
    server_.routes().Post("/empty", [&](const httplib::Request& req, httplib::Response& res) {
        method = req.method;
        body = req.body;
        length = req.get_header_value("Content-Length");
        res.set_content("", "text/plain");
    });
    auto request = engine::web_post(server_.url("/empty"));
    request->wait();
    ASSERT_FALSE(request->has_error()) << request->error();
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(body, "");
    // The header has to be present with the value 0, not merely left out: a missing one would read
    // as an empty string.
    EXPECT_EQ(length, "0");
    EXPECT_EQ(request->body(), "");
}

TEST_F(WebRequestTest, FormFieldsArriveDecodedInTheirOrder) {
    std::string received;
    server_.routes().Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        received = req.body;
        res.set_content("ok", "text/plain");
    });
    // The values contain the characters that have a meaning in a form ('&', '=', '+', '%'), along
    // with spaces, a line break, Korean text and an empty value.
    const Fields fields = {{"pw", "p@ss w&rd=+%"},
                           {"content", "QUJD+/=="},
                           {"timestamp", "1700000000"},
                           {"메모", "한글 값\n둘째 줄"},
                           {"empty", ""}};
    auto request = engine::web_post_form(server_.url("/form"), fields);
    request->wait();
    ASSERT_FALSE(request->has_error()) << request->error();
    // Compared after decoding, so the client may choose between equivalent encodings, such as '+'
    // or "%20" for a space.
    EXPECT_EQ(decode_form(received), fields);
}

TEST_F(WebRequestTest, HttpErrorStatusesAreErrorsThatNameTheUrl) {
    for (const int status : {400, 404, 500, 503}) {
        SCOPED_TRACE(status);
        const std::string path = "/status" + std::to_string(status);
        // `status` is captured by value, since the handler stays registered after this round of
        // the loop.
        server_.routes().Post(path, [status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content("why", "text/plain");
        });
        auto request = engine::web_post(server_.url(path));
        request->wait();
        EXPECT_TRUE(request->has_error());
        EXPECT_EQ(request->error(), "POST " + server_.url(path) + ": HTTP status " + std::to_string(status));
        // An error status still leaves the status and the body readable, so a caller can see the
        // server's explanation.
        EXPECT_EQ(request->status(), status);
        EXPECT_EQ(request->body(), "why");
    }
}

TEST_F(WebRequestTest, RefusedConnectionIsAnError) {
    const std::string url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/x";
    auto request = engine::web_post(url);
    request->wait();
    EXPECT_EQ(request->error(), "POST " + url + ": connection refused");
    // Status 0 means that no HTTP answer arrived at all.
    EXPECT_EQ(request->status(), 0);
}

TEST_F(WebRequestTest, UnknownHostIsANameLookupError) {
    // The top-level domain "invalid" is reserved and does not exist in the public DNS, so the
    // lookup fails on any ordinary network.
    auto request = engine::web_post("http://nonexistent.invalid/");
    request->wait();
    // rfind with position 0 tests for a prefix. What follows it is printed on failure but not
    // fixed here.
    EXPECT_EQ(request->error().rfind("POST http://nonexistent.invalid/: name lookup failed", 0), 0)
        << request->error();
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsAddressesAreFetched) {
    auto request = engine::web_post("file:///etc/passwd");
    request->wait();
    // The address is refused for its scheme, and the empty body shows that no local file was read.
    EXPECT_EQ(request->error(), "POST file:///etc/passwd: only http and https addresses are supported");
    EXPECT_EQ(request->body(), "");
}

TEST_F(WebRequestTest, BodyIsCutOffAboveTheCapWhetherStreamedOrAnnounced) {
    // Fields not named here take the defaults of WebLimits, not the values that were set before.
    engine::set_web_limits({.max_body_bytes = 1000});
    struct Case {
        std::size_t bytes;
        bool chunked;  // streamed without Content-Length, so only the receiving side can stop it
        bool accepted;
    };
    // Exactly 1000 bytes is still allowed and 1001 is not, in both ways of sending. The streamed
    // megabyte checks that a long answer ends with the same error.
    for (const Case c : {Case{1000, true, true}, Case{1001, true, false}, Case{1 << 20, true, false},
                         Case{1000, false, true}, Case{1001, false, false}}) {
        SCOPED_TRACE(std::to_string(c.bytes) + (c.chunked ? " chunked" : " with Content-Length"));
        // The suffix separates the streamed from the announced answer of the same size; with a
        // shared path the first route would serve both.
        const std::string path = "/body" + std::to_string(c.bytes) + (c.chunked ? "c" : "l");
        server_.routes().Post(path, [c](const httplib::Request&, httplib::Response& res) {
            if (c.chunked)
                stream_chunked(res, c.bytes);
            else
                res.set_content(std::string(c.bytes, 'x'), "text/plain");
        });
        auto request = engine::web_post(server_.url(path));
        request->wait();
        if (c.accepted) {
            EXPECT_FALSE(request->has_error()) << request->error();
            EXPECT_EQ(request->body().size(), c.bytes);
        } else {
            EXPECT_EQ(request->error(),
                      "POST " + server_.url(path) + ": answer larger than the limit of 1000 bytes");
        }
    }
}

TEST(WebRequestTls, UntrustedCertificateIsATlsError) {
    const std::string fixtures = std::string(TAROT_TEST_DIR) + "/engine/web/";
    // Takes a certificate and key that the client has no reason to accept. The test needs no
    // fixture, as it changes no limits.
    TestServer server(std::make_unique<httplib::SSLServer>((fixtures + "test_tls_cert.pem").c_str(),
                                                           (fixtures + "test_tls_key.pem").c_str()),
                      "https");
    server.routes().Post("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("must not arrive", "text/plain");
    });
    auto request = engine::web_post(server.url("/secret"));
    request->wait();
    // Only the start is compared, because the detail behind "TLS error" comes from below this
    // layer. The empty body shows that the handler's text did not get through.
    EXPECT_EQ(request->error().rfind("POST " + server.url("/secret") + ": TLS error", 0), 0)
        << request->error();
    EXPECT_EQ(request->body(), "");
}

TEST_F(WebRequestTest, AnswerThatStallsAfterItsHeadersIsAnError) {
    engine::set_web_limits({.stall_timeout_s = 1});
    server_.routes().Post("/stall", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink&) {
            // Blocks before the first piece of the body, after the headers have gone out; that is
            // why the status below is already 200. TearDown opens the gate, without which the
            // server could not stop. The false then ends the answer unfinished.
            gate.wait_open();
            return false;
        });
    });
    auto request = engine::web_post(server_.url("/stall"));
    request->wait();
    EXPECT_EQ(request->error(), "POST " + server_.url("/stall") + ": stalled: nothing received for 1 s");
    EXPECT_EQ(request->status(), 200);
}

// A chunked answer that sends `bytes` bytes every `every` for `span` in all, then ends.
void trickle(httplib::Response& res, Gate& gate, std::size_t bytes, std::chrono::milliseconds every,
             std::chrono::milliseconds span) {
    // Fixed when the handler runs, not at each call of the provider. The provider outlives this
    // function, so it copies the numbers and refers only to the gate, which belongs to the
    // fixture.
    const auto end = std::chrono::steady_clock::now() + span;
    res.set_chunked_content_provider(
        "text/plain", [&gate, bytes, every, end](std::size_t, httplib::DataSink& sink) {
            // The wait doubles as the pause between pieces. An open gate cuts it short and ends
            // the answer, so a test doesn't have to sit out the whole `span` after its request has
            // failed.
            if (gate.wait_open_for(every) || std::chrono::steady_clock::now() >= end) {
                sink.done();
                return true;
            }
            const std::string chunk(bytes, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
}

TEST_F(WebRequestTest, ATrickleBelowTheLeastRateIsAStallThatSaysWhatCame) {
    engine::set_web_limits({.stall_timeout_s = 1});
    struct Case {
        const char* path;
        std::chrono::milliseconds every;
    };
    // Three bytes or one byte a second: something keeps arriving, yet far below 100 bytes a
    // second, so a check for complete silence alone would miss the first case.
    for (const Case c : {Case{"/three-a-second", std::chrono::milliseconds(333)},
                         Case{"/one-a-second", std::chrono::milliseconds(1000)}}) {
        SCOPED_TRACE(c.path);
        // `c` is copied because the handler outlives the loop round; `gate` is captured by
        // reference.
        server_.routes().Post(c.path, [&, c](const httplib::Request&, httplib::Response& res) {
            trickle(res, gate, 1, c.every, std::chrono::seconds(20));
        });
        auto request = engine::web_post(server_.url(c.path));
        request->wait();
        const std::string error = request->error();
        // How many bytes arrive within the second depends on timing, so only the text before and
        // after the count is compared.
        EXPECT_EQ(error.rfind("POST " + server_.url(c.path) + ": stalled: only ", 0), 0u) << error;
        EXPECT_TRUE(error.ends_with(" in 1 s, fewer than 100 a second")) << error;
    }
}

TEST_F(WebRequestTest, AnAnswerThatNeverEndsStopsAtTheTimeLimitOfTheRequest) {
    // 1000 bytes every 50 ms is far above the least rate, so the stall limit of 1 s stays quiet
    // and the total of 1.5 s has to end the request.
    engine::set_web_limits({.stall_timeout_s = 1, .total_timeout_s = 1.5});
    server_.routes().Post("/endless", [&](const httplib::Request&, httplib::Response& res) {
        trickle(res, gate, 1000, std::chrono::milliseconds(50), std::chrono::seconds(20));  // 20 kB a second
    });
    auto request = engine::web_post(server_.url("/endless"));
    request->wait();
    const std::string prefix =
        "POST " + server_.url("/endless") + ": no whole answer within 1.5 s, the time limit of a request (";
    EXPECT_EQ(request->error().rfind(prefix, 0), 0u) << request->error();
    // The pieces are 1000 bytes each, so whatever the timing, the count is expected to end in
    // "000".
    EXPECT_TRUE(request->error().ends_with("000 bytes received)")) << request->error();
    // What arrived before the limit is kept in the body.
    EXPECT_GE(request->body().size(), 1000u);
}

TEST_F(WebRequestTest, ARedirectIsAnErrorAndIsNotFollowed) {
    // Set by the target of the redirect. That route exists and would answer, so a client that
    // followed would be noticed here as well as by its missing error.
    bool followed = false;
    server_.routes().Post("/elsewhere", [&](const httplib::Request&, httplib::Response& res) {
        followed = true;
        res.set_content("the other place", "text/plain");
    });
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        const std::string path = "/moved" + std::to_string(status);
        server_.routes().Post(path, [&, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            // A full address on the same server, so nothing but the client's own rule keeps it
            // from going there.
            res.set_header("Location", server_.url("/elsewhere"));
            res.set_content("<html>moved</html>", "text/html");
        });
        auto request = engine::web_post(server_.url(path));
        request->wait();
        EXPECT_EQ(request->error(), "POST " + server_.url(path) + ": HTTP status " + std::to_string(status) +
                                        " (redirects are not followed)");
        EXPECT_EQ(request->status(), status);
    }
    EXPECT_FALSE(followed);
}

TEST_F(WebRequestTest, RequestBecomesDoneOnlyInAPollAfterItsTransfer) {
    server_.routes().Post("/slow", [&](const httplib::Request&, httplib::Response& res) {
        gate.wait_open();
        res.set_content("late", "text/plain");
    });
    auto request = engine::web_post(server_.url("/slow"));
    // The handler is held at the gate, so this poll cannot find a finished transfer: the request
    // must be neither done nor gone from the count.
    engine::web_poll();
    EXPECT_FALSE(request->done());
    EXPECT_EQ(engine::web_requests_in_flight(), 1u);

    gate.open();
    // The transfer ends at a moment of its own, so the loop polls until it is seen. Polling is
    // what makes the request done here, as no wait() is called.
    while (!request->done()) {  // frames of a main loop
        engine::web_poll();
        std::this_thread::yield();
    }
    EXPECT_EQ(request->body(), "late");
    EXPECT_EQ(engine::web_requests_in_flight(), 0u);
}

TEST_F(WebRequestTest, DroppedRequestCountsInFlightUntilItsTransferEnds) {
    server_.routes().Post("/slow", [&](const httplib::Request&, httplib::Response& res) {
        gate.wait_open();
        res.set_content("late", "text/plain");
    });
    // Drops the only handle the test has, at once. The transfer goes on and keeps its place in the
    // count.
    engine::web_post(server_.url("/slow")).reset();
    EXPECT_EQ(engine::web_requests_in_flight(), 1u);

    gate.open();
    // With no handle left to ask, the count is the only sign that the transfer is over; polling
    // has to go on for it to fall.
    while (engine::web_requests_in_flight() != 0) {  // ends once the answer has come in
        engine::web_poll();
        std::this_thread::yield();
    }
}

TEST(WebLimitsTest, TheLimitsComeFromTheSettings) {
    test_support::TempDir dir;
    const auto defaults = std::filesystem::path(TAROT_SOURCE_ASSETS) / "settings.default.json";
    // Writes the overrides to "o.json" and loads them over the shipped defaults, so a test states
    // only the keys it is about.
    const auto load = [&](std::string_view overrides) {
        return engine::Settings::load(defaults, dir.write("o.json", overrides));
    };
    // Each value is different, so two limits read from each other's key would show.
    const engine::WebLimits limits = engine::web_limits_from(load(R"({"web_connect_timeout_s": 2,
        "web_stall_timeout_s": 1.5, "web_total_timeout_s": 30, "web_max_body_bytes": 4096})"));
    EXPECT_EQ(limits.connect_timeout_s, 2);
    EXPECT_EQ(limits.stall_timeout_s, 1.5);
    EXPECT_EQ(limits.total_timeout_s, 30);
    EXPECT_EQ(limits.max_body_bytes, 4096u);
}

TEST(WebLimitsTest, SettingsOutOfTheirRangeAreErrorsNamingTheFileAndKey) {
    test_support::TempDir dir;
    const auto defaults = std::filesystem::path(TAROT_SOURCE_ASSETS) / "settings.default.json";
    // The path dir.write uses below; the expected messages contain it.
    const std::string file = (dir.path() / "o.json").string();
    struct Case {
        const char* overrides;
        const char* message;  // after "setting "
    };
    // Each case breaks one range, below or above, and the message must repeat the value, the key
    // and both bounds. The last one is the largest signed 64-bit number and has to come back digit
    // for digit, which a detour through double would not preserve.
    const Case cases[] = {
        {R"({"web_connect_timeout_s": 1e300})",
         "\"web_connect_timeout_s\" in \"FILE\": 1e+300 is out of range (0.1 to 600)"},
        {R"({"web_connect_timeout_s": 0})",
         "\"web_connect_timeout_s\" in \"FILE\": 0 is out of range (0.1 to 600)"},
        {R"({"web_stall_timeout_s": -1})",
         "\"web_stall_timeout_s\" in \"FILE\": -1 is out of range (1 to 600)"},
        {R"({"web_stall_timeout_s": 1e300})",
         "\"web_stall_timeout_s\" in \"FILE\": 1e+300 is out of range (1 to 600)"},
        {R"({"web_total_timeout_s": 0.5})",
         "\"web_total_timeout_s\" in \"FILE\": 0.5 is out of range (1 to 3600)"},
        {R"({"web_max_body_bytes": 0})",
         "\"web_max_body_bytes\" in \"FILE\": 0 is out of range (1 to 1073741824)"},
        {R"({"web_max_body_bytes": 9223372036854775807})",
         "\"web_max_body_bytes\" in \"FILE\": 9223372036854775807 is out of range (1 to 1073741824)"},
    };
    for (const Case& c : cases) {
        std::string message = c.message;
        // The path is known only at run time, so it takes the place of the four letters FILE in
        // the expected text.
        message.replace(message.find("FILE"), 4, file);
        try {
            (void)engine::web_limits_from(engine::Settings::load(defaults, dir.write("o.json", c.overrides)));
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted " << c.overrides;
        } catch (const engine::SettingsError& e) {
            // Here the whole message is compared, as the person who edits the settings file relies
            // on it to find the wrong entry.
            EXPECT_EQ(e.what(), "setting " + message) << c.overrides;
        }
    }
}

}  // namespace
