// tarot-card-server, run as the real program on a free port with a temporary root, and talked to
// through the engine's web layer (POST) and an httplib client (GET).
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/web.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::pair<std::string, std::string>>;
using test_support::CardServerProgram;
using test_support::read_file;
using test_support::TempDir;

constexpr const char* password = "correct horse 17";
constexpr const char* timestamp_path = "/Brontal/zendri/tarot_infos_updated_time.txt";
constexpr const char* data_path = "/Brontal/zendri/tarot_infos.txt";
constexpr const char* upload_path = "/Brontal/zendri/upload_tarot_infos.php";
constexpr std::size_t max_content = 64;

struct Reply {
    long status;
    std::string body;
};

[[nodiscard]] Reply post(const std::string& url, const Fields& fields) {
    auto request = engine::web_post_form(url, fields);
    request->wait();
    return {request->status(), request->body()};
}

[[nodiscard]] Reply post_empty(const std::string& url) {
    auto request = engine::web_post(url);
    request->wait();
    return {request->status(), request->body()};
}

[[nodiscard]] Fields upload_form(const std::string& pw, const std::string& content,
                                 const std::string& timestamp) {
    return {{"pw", pw}, {"content", content}, {"timestamp", timestamp}};
}

class CardServerTest : public testing::Test {
  protected:
    CardServerTest() {
        std::ofstream(root_.path() / "password.txt") << password << "\n";
        server_.emplace(root_.path(), log_path(), root_.path() / "password.txt", 0,
                        std::vector<std::string>{"--max-content-bytes", std::to_string(max_content)});
    }

    [[nodiscard]] fs::path log_path() const { return root_.path() / "server.log"; }
    [[nodiscard]] fs::path folder() const { return root_.path() / "Brontal" / "zendri"; }
    [[nodiscard]] std::string url(const std::string& path) const { return server_->base_address() + path; }

    [[nodiscard]] Reply get(const std::string& path) const {
        httplib::Client client("127.0.0.1", server_->port());
        const auto result = client.Get(path);
        return result ? Reply{result->status, result->body} : Reply{0, ""};
    }

    [[nodiscard]] Reply upload(const std::string& content, const std::string& timestamp) {
        return post(url(upload_path), upload_form(password, content, timestamp));
    }

    // Both files as the server serves them, read by POST and by GET.
    void expect_served(const std::string& data, const std::string& timestamp) const {
        for (const auto& [path, expected] :
             {std::pair{data_path, data}, std::pair{timestamp_path, timestamp}}) {
            SCOPED_TRACE(path);
            const Reply by_post = post_empty(url(path));
            EXPECT_EQ(by_post.status, 200);
            EXPECT_EQ(by_post.body, expected);
            const Reply by_get = get(path);
            EXPECT_EQ(by_get.status, 200);
            EXPECT_EQ(by_get.body, expected);
        }
    }

    TempDir root_;
    std::optional<CardServerProgram> server_;
};

TEST_F(CardServerTest, PrintsItsPortWhenListening) { EXPECT_GT(server_->port(), 0); }

TEST_F(CardServerTest, BothFilesAnswer404BeforeTheFirstUpload) {
    for (const char* path : {data_path, timestamp_path}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(post_empty(url(path)).status, 404);
        EXPECT_EQ(get(path).status, 404);
    }
}

TEST_F(CardServerTest, UploadReplacesBothFilesWhichAreThenServedByPostAndGet) {
    const Reply first = upload("nfUwjgAs0WA=", "1700000000");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "ok");
    expect_served("nfUwjgAs0WA=", "1700000000");

    const std::string largest(max_content, 'A');
    ASSERT_EQ(upload(largest, "1700000061").status, 200);
    expect_served(largest, "1700000061");
    EXPECT_EQ(read_file(folder() / "tarot_infos_updated_time.txt"), "1700000061");  // digits only, no newline
    // Beside the two names: the link to the current pair, that pair and the one before; nothing else.
    std::vector<std::string> pairs;
    for (const auto& entry : fs::directory_iterator(folder())) {
        const std::string name = entry.path().filename().string();
        const bool pair = name.rfind(".pair.", 0) == 0;
        if (pair) pairs.push_back(name);
        EXPECT_TRUE(pair || name == "tarot_infos.txt" || name == "tarot_infos_updated_time.txt" ||
                    name == ".current")
            << "left behind: " << name;
    }
    EXPECT_EQ(pairs.size(), 2u);
    const fs::path current = folder() / fs::read_symlink(folder() / ".current");
    EXPECT_EQ(std::distance(fs::directory_iterator(current), {}), 2) << "no temporary file is left behind";
}

TEST_F(CardServerTest, OtherPathsAreNotServed) {
    ASSERT_EQ(upload("PMhAXqp1VUE=", "1").status, 200);
    for (const char* path : {"/Brontal/zendri/tarot_infosXtxt", "/Brontal/zendri/",
                             "/Brontal/zendri/../zendri/x", "/Brontal/zendri/tarot_infos.txt.bak", "/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(post_empty(url(path)).status, 404);
    }
}

TEST_F(CardServerTest, WrongOrMissingPasswordIsRefusedAndChangesNothing) {
    ASSERT_EQ(upload("nfUwjgAs0WA=", "100").status, 200);
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"wrong", upload_form("correct horse 18", "PMhAXqp1VUE=", "200")},
        {"with a newline", upload_form(std::string(password) + "\n", "PMhAXqp1VUE=", "200")},
        {"a prefix", upload_form("correct horse", "PMhAXqp1VUE=", "200")},
        {"empty", upload_form("", "PMhAXqp1VUE=", "200")},
        {"missing", {{"content", "PMhAXqp1VUE="}, {"timestamp", "200"}}},
        {"given twice", {{"pw", password}, {"pw", "x"}, {"content", "PMhAXqp1VUE="}, {"timestamp", "200"}}},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(post(url(upload_path), fields).status, 403);
    }
    expect_served("nfUwjgAs0WA=", "100");
}

TEST_F(CardServerTest, BadContentOrTimestampIsRejectedAndChangesNothing) {
    ASSERT_EQ(upload("nfUwjgAs0WA=", "100").status, 200);
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"content not Base64", upload_form(password, "PMhA*qp1VUE=", "200")},
        {"content on two lines", upload_form(password, "PMhAXqp1\nVUE=", "200")},
        {"content with a line feed at the end", upload_form(password, "PMhAXqp1VUE=\n", "200")},
        {"content with a space", upload_form(password, "PMhA Xqp1VUE=", "200")},
        {"content length not a multiple of 4", upload_form(password, "PMhAXqp1VUE", "200")},
        {"content padding inside", upload_form(password, "PM==Xqp1VUE=", "200")},
        {"content three padding letters", upload_form(password, "PMhAX===", "200")},
        {"content too big", upload_form(password, std::string(max_content + 4, 'A'), "200")},
        {"content empty", upload_form(password, "", "200")},
        {"content missing", {{"pw", password}, {"timestamp", "200"}}},
        {"timestamp empty", upload_form(password, "PMhAXqp1VUE=", "")},
        {"timestamp with letters", upload_form(password, "PMhAXqp1VUE=", "12a")},
        {"timestamp negative", upload_form(password, "PMhAXqp1VUE=", "-1")},
        {"timestamp with a line feed", upload_form(password, "PMhAXqp1VUE=", "200\n")},
        {"timestamp of 21 digits", upload_form(password, "PMhAXqp1VUE=", std::string(21, '9'))},
        {"timestamp missing", {{"pw", password}, {"content", "PMhAXqp1VUE="}}},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(post(url(upload_path), fields).status, 400);
    }
    expect_served("nfUwjgAs0WA=", "100");
}

TEST_F(CardServerTest, MalformedFormEncodingIsRejected) {
    auto request = engine::web_post(url(upload_path), "pw=%zz&content=PMhAXqp1VUE%3D&timestamp=1");
    request->wait();
    EXPECT_EQ(request->status(), 400);
}

TEST_F(CardServerTest, ParallelUploadsLeaveDataAndTimestampOfOneUpload) {
    const std::vector<std::string> contents = {"nfUwjgAs0WA=", "PMhAXqp1VUE=", "QUJD",
                                               "REVGR0g=", "SUpLTA=="};
    std::vector<engine::WebRequestPtr> requests;
    for (std::size_t i = 0; i < contents.size(); ++i)
        requests.push_back(engine::web_post_form(url(upload_path),
                                                 upload_form(password, contents[i], std::to_string(i + 1))));
    // One upload is taken in at a time: one that comes while another is being received is refused.
    std::vector<std::size_t> stored;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        requests[i]->wait();
        if (requests[i]->status() == 200) stored.push_back(i);
        EXPECT_TRUE(requests[i]->status() == 200 || requests[i]->status() == 503)
            << requests[i]->status() << " " << requests[i]->body();
    }
    ASSERT_FALSE(stored.empty());
    const std::string timestamp = post_empty(url(timestamp_path)).body;
    const std::string data = post_empty(url(data_path)).body;
    bool matched = false;
    for (const std::size_t i : stored) matched |= timestamp == std::to_string(i + 1) && data == contents[i];
    EXPECT_TRUE(matched) << "timestamp " << timestamp << " with data " << data;
}

TEST_F(CardServerTest, LogHasOneLinePerRequestWithoutPasswordOrContent) {
    ASSERT_EQ(upload("PMhAXqp1VUE=", "4242").status, 200);
    ASSERT_EQ(post(url(upload_path), upload_form("guess", "QUJD", "1")).status, 403);
    ASSERT_EQ(post_empty(url(data_path)).status, 200);
    ASSERT_EQ(server_->stop(SIGTERM), 0);

    const std::string log = read_file(log_path());
    EXPECT_NE(log.find("POST /Brontal/zendri/upload_tarot_infos.php 200"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /Brontal/zendri/upload_tarot_infos.php 403"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /Brontal/zendri/tarot_infos.txt 200 0 bytes in, 12 bytes out"),
              std::string::npos)
        << log;
    for (const char* secret : {password, "guess", "PMhAXqp1VUE", "QUJD"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(CardServerTest, StopsCleanlyOnSigtermAndSigint) {
    EXPECT_EQ(server_->stop(SIGTERM), 0);
    server_.reset();
    server_.emplace(root_.path(), log_path());
    EXPECT_EQ(server_->stop(SIGINT), 0);
}

class CardServerOptionsTest : public testing::Test {
  protected:
    [[nodiscard]] fs::path log_path() const { return root_.path() / "server.log"; }

    TempDir root_;
};

TEST_F(CardServerOptionsTest, WithoutPasswordEveryUploadIsRefusedAndTheServerSaysSo) {
    CardServerProgram server(root_.path(), log_path());
    EXPECT_EQ(post(server.base_address() + upload_path, upload_form("", "QUJD", "1")).status, 403);
    EXPECT_EQ(post(server.base_address() + upload_path, upload_form("anything", "QUJD", "1")).status, 403);
    EXPECT_EQ(post_empty(server.base_address() + data_path).status, 404);
    ASSERT_EQ(server.stop(SIGTERM), 0);
    EXPECT_NE(read_file(log_path()).find("every upload is refused"), std::string::npos);
}

TEST_F(CardServerOptionsTest, PasswordCanComeFromTheEnvironment) {
    CardServerProgram server(root_.path(), log_path(), {}, 0, {}, {"TAROT_UPLOAD_PASSWORD=from env"});
    EXPECT_EQ(post(server.base_address() + upload_path, upload_form("from env", "QUJD", "7")).status, 200);
    EXPECT_EQ(post_empty(server.base_address() + data_path).body, "QUJD");
}

TEST_F(CardServerOptionsTest, UploadsOfSeveralMegabytesAreStoredWithinTheDefaultLimit) {
    CardServerProgram server(root_.path(), log_path(), {}, 0, {}, {"TAROT_UPLOAD_PASSWORD=pw"});
    const std::string large((1 << 20) + 4, '+');  // far above 8 KiB, and grows threefold in form encoding
    EXPECT_EQ(post(server.base_address() + upload_path, upload_form("pw", large, "1")).status, 200);
    EXPECT_EQ(post_empty(server.base_address() + data_path).body.size(), large.size());
}

TEST_F(CardServerOptionsTest, UploadOverTheLimitInFormEncodingIsRefused) {
    CardServerProgram server(root_.path(), log_path(), {}, 0, {"--max-content-bytes", "16"},
                             {"TAROT_UPLOAD_PASSWORD=pw"});
    const Reply reply = post(server.base_address() + upload_path, upload_form("pw", std::string(8000, '+'), "1"));
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(post_empty(server.base_address() + data_path).status, 404);
}

TEST_F(CardServerOptionsTest, UnreadablePasswordFileStopsTheStart) {
    // The server ends by itself before it listens, so it runs as a program that runs to its end.
    const test_support::ProgramRun run = test_support::run_program(
        {TAROT_CARD_SERVER, "--root", root_.path().string(), "--listen", "127.0.0.1:0", "--password-file",
         (root_.path() / "absent.txt").string()},
        root_.path() / "server.out");
    EXPECT_EQ(run.output.find("listening on"), std::string::npos) << run.output;
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("cannot read the password file"), std::string::npos) << run.output;
}

TEST_F(CardServerOptionsTest, LimitsOutOfRangeAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--header-timeout-ms", "9"}, {"--header-timeout-ms", "3600001"}, {"--header-timeout-ms", "-5"},
        {"--max-connections", "0"},   {"--max-connections", "60001"},     {"--max-connections", "many"},
    };
    for (const auto& limit : cases) {
        SCOPED_TRACE(limit[0] + " " + limit[1]);
        std::vector<std::string> argv{TAROT_CARD_SERVER, "--root", root_.path().string(), "--listen",
                                      "127.0.0.1:0"};
        argv.insert(argv.end(), limit.begin(), limit.end());
        const test_support::ProgramRun run = test_support::run_program(argv, root_.path() / "server.out");
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(limit[0]), std::string::npos) << run.output;
    }
}

}  // namespace
