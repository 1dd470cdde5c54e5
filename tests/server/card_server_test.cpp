// tarot-card-server, run as the real program on a free port with a temporary root, and talked to
// through the engine's web layer (POST) and an httplib client (GET).
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dbtext/card_server_paths.h"
#include "platform/crypto.h"
#include "platform/web.h"
#include "support/programs.h"
#include "support/shipped_db.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::pair<std::string, std::string>>;
using test_support::CardServerProgram;
using test_support::read_file;
using test_support::TempDir;

// The tests run the server as a process of its own and check its answers, the files it leaves, its
// log and its exit code. Two fixtures hold a running server, one without and one with a pass
// phrase, while CardServerOptionsTest leaves each test to start its own. The tests of refused
// uploads share one pattern: store a good pair of data and timestamp, send uploads that must fail,
// then check that the first pair is still served. The password must be on disk or in the
// environment before the server starts, and the log is read after the server has stopped.
constexpr const char* password = "correct horse 17";
using dbtext::data_path;
using dbtext::timestamp_path;
using dbtext::upload_path;
// Small, so that a test can reach the limit exactly. 64 Base64 letters are 48 bytes, or six 8-byte
// blocks, so content of this size also passes the block check.
constexpr std::size_t max_content = 64;

// A status of 0 stands for a GET that got no answer at all, see get().
struct Reply {
    long status;
    std::string body;
};

// The web layer runs the request in the background, so status and body mean something only after
// wait(). The test of parallel uploads relies on this and starts several requests before it waits
// for the first.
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

// A form with all three fields. Tests that need a field missing or given twice write the list out
// by hand, which works because Fields is a list of pairs and can hold the same name twice.
[[nodiscard]] Fields upload_form(const std::string& pw, const std::string& content,
                                 const std::string& timestamp) {
    return {{"pw", pw}, {"content", content}, {"timestamp", timestamp}};
}

class CardServerTest : public testing::Test {
  protected:
    // The temporary streams close at the end of their statement, so the password is on disk before
    // the server starts. The file ends in a line feed that is not part of the password: uploads
    // with the bare password pass, and one with the line feed added is refused.
    CardServerTest() {
        std::ofstream(root_.path() / "password.txt") << password << "\n";
        server_.emplace(root_.path(), log_path(), root_.path() / "password.txt", 0,
                        std::vector<std::string>{"--max-content-bytes", std::to_string(max_content)});
    }

    [[nodiscard]] fs::path log_path() const { return root_.path() / "server.log"; }
    [[nodiscard]] fs::path folder() const { return root_.path() / dbtext::card_folder; }
    [[nodiscard]] std::string url(const std::string& path) const { return server_->base_address() + path; }

    [[nodiscard]] Reply get(const std::string& path) const {
        httplib::Client client("127.0.0.1", server_->port());
        const auto result = client.Get(path);
        // A result without an answer must not be read through. Status 0 makes the caller's status
        // check fail as an ordinary mismatch instead.
        return result ? Reply{result->status, result->body} : Reply{0, ""};
    }

    // Sends the right password every time, so a refusal must come from the content or the
    // timestamp.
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

    // Declared before server_, so it is destroyed after it: the server has ended before its folder
    // is removed.
    TempDir root_;
    std::optional<CardServerProgram> server_;
};

TEST_F(CardServerTest, PrintsItsPortWhenListening) { EXPECT_GT(server_->port(), 0); }

// Nothing has been stored under the fresh root, and that must show as 404, not as an empty file
// with status 200.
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

    // Exactly 64 letters: the limit itself is still allowed.
    const std::string largest(max_content, 'A');
    ASSERT_EQ(upload(largest, "1700000061").status, 200);
    expect_served(largest, "1700000061");
    EXPECT_EQ(read_file(folder() / dbtext::timestamp_file), "1700000061");  // digits only, no newline
    // Beside the two names: the link to the current pair, that pair and the one before; nothing else.
    std::vector<std::string> pairs;
    for (const auto& entry : fs::directory_iterator(folder())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a test for the beginning of the name.
        const bool pair = name.rfind(".pair.", 0) == 0;
        if (pair) pairs.push_back(name);
        EXPECT_TRUE(pair || name == dbtext::data_file || name == dbtext::timestamp_file || name == ".current")
            << "left behind: " << name;
    }
    EXPECT_EQ(pairs.size(), 2u);
    // read_symlink returns the target as the link holds it, and a relative target counts from the
    // link's own folder, hence the join.
    const fs::path current = folder() / fs::read_symlink(folder() / ".current");
    // The empty braces are the end iterator, so this counts the entries: the data and the
    // timestamp, 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(current), {}), 2) << "no temporary file is left behind";
}

TEST_F(CardServerTest, OtherPathsAreNotServed) {
    // With data stored, a 404 below means that the path is not served, not that there is nothing
    // to serve yet.
    ASSERT_EQ(upload("PMhAXqp1VUE=", "1700000001").status, 200);
    // The first path would match if the dot in the file name were taken as a pattern for any
    // character. The others try the folder itself, a path with "..", a longer name and the root.
    for (const char* path : {"/Brontal/zendri/tarot_infosXtxt", "/Brontal/zendri/",
                             "/Brontal/zendri/../zendri/x", "/Brontal/zendri/tarot_infos.txt.bak", "/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(post_empty(url(path)).status, 404);
    }
}

TEST_F(CardServerTest, WrongOrMissingPasswordIsRefusedAndChangesNothing) {
    ASSERT_EQ(upload("nfUwjgAs0WA=", "1700000100").status, 200);
    // Content and timestamp are valid in each case, so only the password can be the reason for the
    // refusal. The near misses show that the whole text is compared, and the double field shows
    // that a correct first "pw" does not outweigh a second one.
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"wrong", upload_form("correct horse 18", "PMhAXqp1VUE=", "1700000200")},
        {"with a newline", upload_form(std::string(password) + "\n", "PMhAXqp1VUE=", "1700000200")},
        {"a prefix", upload_form("correct horse", "PMhAXqp1VUE=", "1700000200")},
        {"empty", upload_form("", "PMhAXqp1VUE=", "1700000200")},
        {"missing", {{"content", "PMhAXqp1VUE="}, {"timestamp", "1700000200"}}},
        {"given twice",
         {{"pw", password}, {"pw", "x"}, {"content", "PMhAXqp1VUE="}, {"timestamp", "1700000200"}}},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(post(url(upload_path), fields).status, 403);
    }
    expect_served("nfUwjgAs0WA=", "1700000100");
}

TEST_F(CardServerTest, BadContentOrTimestampIsRejectedAndChangesNothing) {
    ASSERT_EQ(upload("nfUwjgAs0WA=", "1700000100").status, 200);
    // Each case breaks one field and leaves the password right. The padding cases keep a length
    // that is a multiple of 4 (12 and 8 letters), so only the place or the number of the "=" can
    // be at fault. The 21 digits are more than an unsigned 64-bit number can have, which is 20.
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"content not Base64", upload_form(password, "PMhA*qp1VUE=", "1700000200")},
        {"content on two lines", upload_form(password, "PMhAXqp1\nVUE=", "1700000200")},
        {"content with a line feed at the end", upload_form(password, "PMhAXqp1VUE=\n", "1700000200")},
        {"content with a space", upload_form(password, "PMhA Xqp1VUE=", "1700000200")},
        {"content length not a multiple of 4", upload_form(password, "PMhAXqp1VUE", "1700000200")},
        {"content padding inside", upload_form(password, "PM==Xqp1VUE=", "1700000200")},
        {"content three padding letters", upload_form(password, "PMhAX===", "1700000200")},
        {"content too big", upload_form(password, std::string(max_content + 4, 'A'), "1700000200")},
        {"content empty", upload_form(password, "", "1700000200")},
        {"content missing", {{"pw", password}, {"timestamp", "1700000200"}}},
        {"timestamp empty", upload_form(password, "PMhAXqp1VUE=", "")},
        {"timestamp with letters", upload_form(password, "PMhAXqp1VUE=", "12a")},
        {"timestamp negative", upload_form(password, "PMhAXqp1VUE=", "-1")},
        {"timestamp with a line feed", upload_form(password, "PMhAXqp1VUE=", "1700000200\n")},
        {"timestamp of 21 digits", upload_form(password, "PMhAXqp1VUE=", std::string(21, '9'))},
        {"timestamp missing", {{"pw", password}, {"content", "PMhAXqp1VUE="}}},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name);
        // 400 and not 403: the password was accepted and the form was turned down for what it
        // holds.
        EXPECT_EQ(post(url(upload_path), fields).status, 400);
    }
    expect_served("nfUwjgAs0WA=", "1700000100");
}

// Whole seconds `years` from now, as a timestamp text.
[[nodiscard]] std::string years_from_now(int years) {
    // chrono::years is an average year of 365.2425 days, so the result can be off the calendar
    // date by a day or so. The callers stay a whole year away from the limit on either side, with
    // 99 and 101, so neither that nor the test's running time matters.
    const auto then = std::chrono::system_clock::now() + std::chrono::years(years);
    return std::to_string(std::chrono::floor<std::chrono::seconds>(then).time_since_epoch().count());
}

TEST_F(CardServerTest, TimestampsThatAreNoUploadMomentAreRefused) {
    ASSERT_EQ(upload("nfUwjgAs0WA=", "1700000100").status, 200);
    // 946684800 is the first second of the year 2000 in UTC, and 946684799 is one second too
    // early. Twenty nines are all digits but exceed an unsigned 64-bit number. 01700000000 has a
    // value that would pass, but it is written with a leading zero.
    for (const std::string& timestamp :
         {std::string("0"), std::string("1"), std::string("946684799"), std::string("99999999999999999999"),
          std::string("01700000000"), years_from_now(101)}) {
        SCOPED_TRACE(timestamp);
        const Reply reply = upload("PMhAXqp1VUE=", timestamp);
        EXPECT_EQ(reply.status, 400);
        // Bad content is answered with 400 too, so the text shows that it was the timestamp that
        // failed.
        EXPECT_NE(reply.body.find("\"timestamp\" is not an upload moment"), std::string::npos) << reply.body;
    }
    expect_served("nfUwjgAs0WA=", "1700000100");
    // The accepted side of both limits. The first moment lies long before the stored 1700000100
    // and is taken all the same: an upload need not be newer than the one it replaces.
    for (const std::string& timestamp : {std::string("946684800"), years_from_now(99)}) {
        SCOPED_TRACE(timestamp);
        EXPECT_EQ(upload("PMhAXqp1VUE=", timestamp).status, 200);
    }
}

TEST_F(CardServerTest, ContentThatIsNotWholeCipherBlocksIsRefused) {
    ASSERT_EQ(upload("nfUwjgAs0WA=", "1700000100").status, 200);
    // All four are correct Base64, so they get past the letter and padding checks and fail only on
    // the length of the decoded bytes.
    for (const char* content :
         {"QUJD", "QUJDREVG", "QUJDREVGR0hJ", "QUJDREVGR0hJSktMTU5PUFE="}) {  // 3, 6, 9, 17 bytes
        SCOPED_TRACE(content);
        const Reply reply = upload(content, "1700000200");
        EXPECT_EQ(reply.status, 400);
        EXPECT_NE(reply.body.find("not a whole number of 8-byte cipher blocks"), std::string::npos)
            << reply.body;
    }
    expect_served("nfUwjgAs0WA=", "1700000100");
    // 24 letters, just like the refused 17-byte content above, but with two padding letters
    // instead of one: 18 - 2 = 16 bytes. The rule therefore looks at the decoded size, not at the
    // number of letters.
    EXPECT_EQ(upload("QUJDREVGR0hJSktMTU5PUA==", "1700000200").status, 200) << "16 bytes: two blocks";
}

TEST_F(CardServerTest, MalformedFormEncodingIsRejected) {
    // The body is written by hand because web_post_form would encode the percent sign properly.
    // "%zz" is no hexadecimal escape. The password is not the right one either, so 400 instead of
    // 403 shows that the encoding is judged first.
    auto request = engine::web_post(url(upload_path), "pw=%zz&content=PMhAXqp1VUE%3D&timestamp=1");
    request->wait();
    EXPECT_EQ(request->status(), 400);
}

TEST_F(CardServerTest, ParallelUploadsLeaveDataAndTimestampOfOneUpload) {
    // Five different contents of one 8-byte block each. Upload i carries timestamp 1700000001 + i,
    // so the timestamp tells which content belongs to it.
    const std::vector<std::string> contents = {
        "nfUwjgAs0WA=", "PMhAXqp1VUE=", "QUJDREVGR0g=", "MTIzNDU2Nzg=", "AAAAAAAAAAA="};
    std::vector<engine::WebRequestPtr> requests;
    // All uploads are started before the first wait, so that they can overlap in the server.
    for (std::size_t i = 0; i < contents.size(); ++i)
        requests.push_back(engine::web_post_form(
            url(upload_path), upload_form(password, contents[i], std::to_string(1700000001 + i))));
    // One upload is taken in at a time: one that comes while another is being received is refused.
    std::vector<std::size_t> stored;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        requests[i]->wait();
        if (requests[i]->status() == 200) stored.push_back(i);
        EXPECT_TRUE(requests[i]->status() == 200 || requests[i]->status() == 503)
            << requests[i]->status() << " " << requests[i]->body();
    }
    // If all were refused there would be no pair to compare.
    ASSERT_FALSE(stored.empty());
    // Every upload has been answered by now, so nothing changes between these two reads.
    const std::string timestamp = post_empty(url(timestamp_path)).body;
    const std::string data = post_empty(url(data_path)).body;
    // Becomes true only if both files come from the same accepted upload. Timestamp 1700000003
    // goes with contents[2]; together with contents[0] it would be a mix of two uploads.
    bool matched = false;
    for (const std::size_t i : stored)
        matched |= timestamp == std::to_string(1700000001 + i) && data == contents[i];
    EXPECT_TRUE(matched) << "timestamp " << timestamp << " with data " << data;
}

TEST_F(CardServerTest, LogHasOneLinePerRequestWithoutPasswordOrContent) {
    ASSERT_EQ(upload("PMhAXqp1VUE=", "1700004242").status, 200);
    ASSERT_EQ(post(url(upload_path), upload_form("guess", "QUJD", "1")).status, 403);
    ASSERT_EQ(post_empty(url(data_path)).status, 200);
    // Stopped before the log is read, so that the lines of all three requests are in it.
    ASSERT_EQ(server_->stop(SIGTERM), 0);

    const std::string log = read_file(log_path());
    EXPECT_NE(log.find(std::string("POST ") + upload_path + " 200"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("POST ") + upload_path + " 403"), std::string::npos) << log;
    // Reading by POST sends no body, hence 0 bytes in. The 12 bytes out are the stored content,
    // "PMhAXqp1VUE=".
    EXPECT_NE(log.find(std::string("POST ") + data_path + " 200 0 bytes in, 12 bytes out"), std::string::npos)
        << log;
    // The content is searched for without its "=", which form encoding turns into %3D, so that the
    // encoded form would be found too. The wrong password and the refused content must stay out of
    // the log as well.
    for (const char* secret : {password, "guess", "PMhAXqp1VUE", "QUJD"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(CardServerTest, StopsCleanlyOnSigtermAndSigint) {
    EXPECT_EQ(server_->stop(SIGTERM), 0);
    // The first server has exited, so the same root can be served again, this time to try the
    // other signal.
    server_.reset();
    server_.emplace(root_.path(), log_path());
    EXPECT_EQ(server_->stop(SIGINT), 0);
}

// A server given the database pass phrase (--key-file), so that it deciphers every upload.
class CardServerWithKeyTest : public testing::Test {
  protected:
    // Writes both secrets before the server starts, since it is told their paths on its command
    // line. The extra options differ per test, which is why this is not done in a constructor.
    void start(const std::vector<std::string>& more_args = {}) {
        std::ofstream(root_.path() / "password.txt") << password << "\n";
        std::ofstream(root_.path() / "key.txt") << test_support::shipped_pass_phrase << "\n";
        std::vector<std::string> args{"--key-file", (root_.path() / "key.txt").string()};
        args.insert(args.end(), more_args.begin(), more_args.end());
        server_.emplace(root_.path(), root_.path() / "server.log", root_.path() / "password.txt", 0, args);
    }
    // Does what an uploader does: encrypts the plain text with triple DES in ECB mode, then
    // encodes it as Base64. Another key gives content that is well formed but cannot be deciphered
    // by this server. The upload password is always right here.
    [[nodiscard]] Reply upload(const std::string& plain,
                               const std::string& key = test_support::shipped_pass_phrase,
                               const std::string& timestamp = "1700000000") const {
        const std::string content =
            engine::base64_encode(engine::tdes_ecb_encrypt(engine::as_bytes(plain), engine::as_bytes(key)));
        return post(server_->base_address() + upload_path, upload_form(password, content, timestamp));
    }
    // The timestamp is enough to tell which upload is stored, provided that a test gives its
    // refused uploads a different one.
    [[nodiscard]] std::string served_timestamp() const {
        return post_empty(server_->base_address() + timestamp_path).body;
    }

    TempDir root_;
    std::optional<CardServerProgram> server_;
};

TEST_F(CardServerWithKeyTest, OnlyAContentThatDeciphersToACompleteDatabaseIsTaken) {
    start();
    const std::string& shipped = test_support::shipped_db();
    // Stored with the default timestamp 1700000000, while the cases below use 1700000001. The last
    // check of the test tells the two apart.
    ASSERT_EQ(upload(shipped).status, 200);
    struct Case {
        const char* name;
        std::string plain;
        std::string key;
        const char* says;
    };
    // Each case passes the Base64 and block checks and fails at a later step, and the expected
    // text says which. "another-phrase16" has 16 letters, a valid key length, so it is the
    // deciphering that fails and not the key itself.
    const Case cases[] = {
        {"its end cut off", shipped.substr(0, shipped.size() - 1000), test_support::shipped_pass_phrase,
         "\"content\" is not a complete card database: card database: incomplete: card \"세계\" reversed "
         "(역방향)"},
        {"another pass phrase", shipped, "another-phrase16",
         "\"content\" does not decipher under the server's pass phrase"},
        {"not a card database", "not a card database", test_support::shipped_pass_phrase,
         "\"content\" is not a card database: card database: the first entry"},
        {"the empty text", "", test_support::shipped_pass_phrase, "\"content\" is not a card database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply = upload(c.plain, c.key, "1700000001");
        EXPECT_EQ(reply.status, 400);
        EXPECT_NE(reply.body.find(c.says), std::string::npos) << reply.body;
    }
    EXPECT_EQ(served_timestamp(), "1700000000");
}

TEST_F(CardServerWithKeyTest, TheNameListComesFromNames) {
    // This list has just two names. The database uploaded next has the same two, one entry per
    // line with tabs between the fields.
    std::ofstream(root_.path() / "names.txt") << "Star(정방향)\nStar(역방향)\n";
    start({"--names", (root_.path() / "names.txt").string()});
    EXPECT_EQ(upload("Star(정방향)\ts\tc\tw\tt\tm\nStar(역방향)\ts\tc\tw\tt\tm").status, 200);
    // The shipped database is complete under the built-in list but has no "Star" entries. Its
    // refusal shows that --names replaces the built-in list and does not add to it.
    const Reply shipped = upload(test_support::shipped_db(), test_support::shipped_pass_phrase, "1700000001");
    EXPECT_EQ(shipped.status, 400);
    EXPECT_NE(shipped.body.find("\"Star(정방향)\""), std::string::npos) << shipped.body;
    EXPECT_EQ(served_timestamp(), "1700000000");
}

// Holds no server, because the options, or a start that must fail, are what these tests are about.
// A server made inside a test is destroyed at the end of that test, before root_ is.
class CardServerOptionsTest : public testing::Test {
  protected:
    [[nodiscard]] fs::path log_path() const { return root_.path() / "server.log"; }

    TempDir root_;
};

TEST_F(CardServerOptionsTest, WithoutPasswordEveryUploadIsRefusedAndTheServerSaysSo) {
    CardServerProgram server(root_.path(), log_path());
    // An empty password must not count as equal to a password that was never set.
    EXPECT_EQ(post(server.base_address() + upload_path, upload_form("", "QUJD", "1")).status, 403);
    EXPECT_EQ(post(server.base_address() + upload_path, upload_form("anything", "QUJD", "1")).status, 403);
    EXPECT_EQ(post_empty(server.base_address() + data_path).status, 404);
    ASSERT_EQ(server.stop(SIGTERM), 0);
    EXPECT_NE(read_file(log_path()).find("every upload is refused"), std::string::npos);
}

TEST_F(CardServerOptionsTest, PasswordCanComeFromTheEnvironment) {
    // The last argument holds environment entries of the form NAME=value, and no password file is
    // given. The password contains a blank, so the upload passes only if the value is kept whole.
    CardServerProgram server(root_.path(), log_path(), {}, 0, {}, {"TAROT_UPLOAD_PASSWORD=from env"});
    const Fields form = upload_form("from env", "QUJDREVGR0g=", "1700000007");
    EXPECT_EQ(post(server.base_address() + upload_path, form).status, 200);
    EXPECT_EQ(post_empty(server.base_address() + data_path).body, "QUJDREVGR0g=");
}

TEST_F(CardServerOptionsTest, UploadsOfSeveralMegabytesAreStoredWithinTheDefaultLimit) {
    CardServerProgram server(root_.path(), log_path(), {}, 0, {}, {"TAROT_UPLOAD_PASSWORD=pw"});
    // 1,048,576 letters, each sent as "%2B", make a body of about 3 MB. The content is valid as
    // well: it decodes to 786,432 bytes, which is 98,304 whole blocks.
    const std::string large(1 << 20, '+');  // far above 8 KiB, and grows threefold in form encoding
    EXPECT_EQ(post(server.base_address() + upload_path, upload_form("pw", large, "1700000001")).status, 200);
    EXPECT_EQ(post_empty(server.base_address() + data_path).body.size(), large.size());
}

TEST_F(CardServerOptionsTest, UploadOverTheLimitInFormEncodingIsRefused) {
    CardServerProgram server(root_.path(), log_path(), {}, 0, {"--max-content-bytes", "16"},
                             {"TAROT_UPLOAD_PASSWORD=pw"});
    const Reply reply =
        post(server.base_address() + upload_path, upload_form("pw", std::string(8000, '+'), "1"));
    // The body is about 24,000 bytes against a limit of 16 and is refused as too large, with 413.
    // Content only slightly over the limit, like the 68 letters in CardServerTest, is answered
    // with 400.
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(post_empty(server.base_address() + data_path).status, 404);
}

TEST_F(CardServerOptionsTest, UnreadablePasswordFileStopsTheStart) {
    // The server ends by itself before it listens, so it runs as a program that runs to its end.
    const test_support::ProgramRun run =
        test_support::run_program({TAROT_CARD_SERVER, "--root", root_.path().string(), "--listen",
                                   "127.0.0.1:0", "--password-file", (root_.path() / "absent.txt").string()},
                                  root_.path() / "server.out");
    // The password file has to be checked before the server listens, so that no client can reach a
    // server whose start is about to fail.
    EXPECT_EQ(run.output.find("listening on"), std::string::npos) << run.output;
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("--password-file " + (root_.path() / "absent.txt").string() +
                              ": not a readable file"),
              std::string::npos)
        << run.output;
}

TEST_F(CardServerOptionsTest, AKeyFileOrNameListThatCannotServeStopsTheStart) {
    const fs::path good_key = root_.path() / "key.txt";
    std::ofstream(good_key) << test_support::shipped_pass_phrase;
    std::ofstream(root_.path() / "short_key.txt") << "short\n";
    std::ofstream(root_.path() / "one_line.txt") << "Star(정방향)";
    // Used in two roles: as a password file its first line is empty, and as a name list it holds
    // an empty line and a blank one, so no entry.
    std::ofstream(root_.path() / "blank.txt") << "\n \n";
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        const char* says;
    };
    // Exit code 1 is for a file that cannot be used, 2 for options that do not go together.
    // /dev/zero gives bytes without end and without a line feed, so a server that tried to read it
    // whole, or just its first line, would never get as far as the error.
    const Case cases[] = {
        {{"--key-file", (root_.path() / "short_key.txt").string()}, 1, "16 or 24 bytes"},
        {{"--key-file", (root_.path() / "absent.txt").string()}, 1, "absent.txt: not a readable file"},
        {{"--key-file", "/dev/zero"}, 1, "/dev/zero: not a readable file"},
        {{"--password-file", "/dev/zero"}, 1, "--password-file /dev/zero: not a readable file"},
        {{"--password-file", (root_.path() / "blank.txt").string()}, 1, "has an empty first line"},
        {{"--key-file", good_key.string(), "--names", (root_.path() / "one_line.txt").string()},
         1,
         "no line feed"},
        {{"--key-file", good_key.string(), "--names", (root_.path() / "blank.txt").string()},
         1,
         "has no entries"},
        {{"--names", (root_.path() / "blank.txt").string()}, 2, "--names is used only with --key-file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> argv{TAROT_CARD_SERVER, "--root", root_.path().string(), "--listen",
                                      "127.0.0.1:0"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Returns only once the program has ended. An option that was wrongly accepted would leave
        // the server running, not yield an exit code.
        const test_support::ProgramRun run = test_support::run_program(argv, root_.path() / "server.out");
        EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("listening on"), std::string::npos) << run.output;
    }
}

TEST_F(CardServerOptionsTest, LimitsOutOfRangeAreUsageErrors) {
    // The numbers lie outside the allowed range at either end: the timeout takes neither 9 nor
    // 3600001, the connection count neither 0 nor 60001. "-5" must be read as a bad value and not
    // as another option, and "many" is no number.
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
        // The message has to name the option at fault, not just report a usage error.
        EXPECT_NE(run.output.find(limit[0]), std::string::npos) << run.output;
    }
}

}  // namespace
