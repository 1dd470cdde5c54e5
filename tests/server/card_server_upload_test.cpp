// tarot-card-server taking in uploads, talked to over plain sockets so that a body can arrive in
// pieces: the content goes to disk as it arrives, one upload is taken in at a time, and a server
// killed at any step of an upload leaves a matching pair of files. Every wait has a generous bound;
// none decides an outcome by its length.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dbtext/card_server_paths.h"
#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/raw_client.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using dbtext::data_path;
using dbtext::timestamp_path;
using test_support::CardServerFiles;
using test_support::CardServerProgram;
using test_support::RawClient;
using test_support::read_file;
using test_support::status_line;
using test_support::TempDir;

constexpr const char* password = "correct horse 17";

// The whole request of an upload form; `content` and `timestamp` hold no letter that needs escaping.
[[nodiscard]] std::string upload_request(const std::string& pw, const std::string& content,
                                         const std::string& timestamp) {
    std::string encoded_pw;
    for (const char c : pw) encoded_pw += c == ' ' ? std::string("+") : std::string(1, c);
    const std::string body = "pw=" + encoded_pw + "&content=" + content + "&timestamp=" + timestamp;
    return std::string("POST ") + dbtext::upload_path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

[[nodiscard]] std::string body_of(const std::string& response) {
    const std::size_t end = response.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : response.substr(end + 4);
}

// Waits, looking every few milliseconds, until `done` holds; false when it never does.
[[nodiscard]] bool eventually(const std::function<bool()>& done) {
    const auto give_up = RawClient::Clock::now() + RawClient::patience;
    while (!done()) {
        if (RawClient::Clock::now() > give_up) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// What happens in a folder and the folders made in it, one event at a time.
class FolderEvents {
  public:
    explicit FolderEvents(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0) throw std::runtime_error("inotify is not available");
        watch(folder);
    }
    ~FolderEvents() { ::close(fd_); }
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    // The events that arrive within `limit`: creating, writing, closing, renaming, removing.
    std::size_t wait(std::chrono::milliseconds limit) {
        pollfd entry{fd_, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(limit.count())) <= 0) return 0;
        alignas(inotify_event) char buffer[16 * 1024];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        std::size_t events = 0;
        for (ssize_t at = 0; at < got; ++events) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_CREATE) && (event->mask & IN_ISDIR) && folders_.count(event->wd))
                watch(folders_[event->wd] / event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        return events;
    }

  private:
    void watch(const fs::path& folder) {
        const int wd = ::inotify_add_watch(
            fd_, folder.c_str(),
            IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE);
        if (wd >= 0) folders_[wd] = folder;
    }

    int fd_;
    std::map<int, fs::path> folders_;
};

class CardServerUploadTest : public testing::Test {
  protected:
    CardServerUploadTest() {
        std::ofstream(root_.path() / "password.txt") << password << "\n";
        start();
    }

    void start() { server_.emplace(root_.path(), log_path(), root_.path() / "password.txt"); }
    [[nodiscard]] fs::path log_path() const { return root_.path() / "server.log"; }
    [[nodiscard]] fs::path folder() const { return root_.path() / dbtext::card_folder; }

    // The answer to a whole upload sent at once.
    [[nodiscard]] std::string upload(const std::string& pw, const std::string& content,
                                     const std::string& timestamp) const {
        RawClient client(server_->port());
        client.send(upload_request(pw, content, timestamp));
        return client.read_response();
    }

    // The data file of the upload being received: in a folder of the served folder that no link
    // leads to. Empty when there is none.
    [[nodiscard]] std::optional<fs::path> staged_data() const {
        std::error_code error;
        const fs::path current = fs::read_symlink(folder() / ".current", error);
        for (const auto& entry : fs::directory_iterator(folder()))
            if (entry.is_directory() && !entry.is_symlink() && entry.path().filename() != current &&
                fs::exists(entry.path() / dbtext::data_file))
                return entry.path() / dbtext::data_file;
        return std::nullopt;
    }

    TempDir root_;
    CardServerFiles files_{root_.path()};
    std::optional<CardServerProgram> server_;
};

TEST_F(CardServerUploadTest, TheContentIsWrittenToItsFileWhileItArrives) {
    const std::string content(512 * 1024, 'A');
    const std::string request = upload_request(password, content, "1700000000");
    const std::size_t half = request.find("&content=") + content.size() / 2;
    RawClient client(server_->port());
    ASSERT_TRUE(client.send(request.substr(0, half)));
    EXPECT_TRUE(eventually([&] {
        const auto data = staged_data();
        return data && fs::file_size(*data) >= content.size() / 4;
    })) << "no quarter of the content on disk while the rest is still to come";
    EXPECT_TRUE(client.untouched());

    ASSERT_TRUE(client.send(request.substr(half)));
    EXPECT_EQ(status_line(client.read_response()), "HTTP/1.1 200 OK");
    EXPECT_EQ(files_.data(), content);
    EXPECT_EQ(files_.timestamp(), "1700000000");
}

TEST_F(CardServerUploadTest, AnUploadWhileAnotherIsBeingReceivedIsRefusedWith503) {
    const std::string first = upload_request(password, std::string(64 * 1024, 'B'), "1700000001");
    const std::size_t cut = first.find("&content=") + 1000;
    RawClient sending(server_->port());
    ASSERT_TRUE(sending.send(first.substr(0, cut)));
    ASSERT_TRUE(eventually([&] { return staged_data().has_value(); })) << "the first upload was not taken in";

    const std::string refused = upload(password, "QUJDREVGR0g=", "1700000002");
    EXPECT_EQ(status_line(refused), "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(body_of(refused), "another upload is being received; try again once it has ended");
    // A wrong password is refused for what it is: only a right one takes the upload's place.
    EXPECT_EQ(status_line(upload("guess", "QUJDREVGR0g=", "1700000003")), "HTTP/1.1 403 Forbidden");

    ASSERT_TRUE(sending.send(first.substr(cut)));
    EXPECT_EQ(status_line(sending.read_response()), "HTTP/1.1 200 OK");
    EXPECT_EQ(files_.timestamp(), "1700000001");
    EXPECT_EQ(status_line(upload(password, "REVGR0hJSks=", "1700000004")), "HTTP/1.1 200 OK");
    EXPECT_EQ(files_.data(), "REVGR0hJSks=");
}

TEST_F(CardServerUploadTest, AnUploadCutOffMidBodyLeavesNothingAndFreesItsPlace) {
    ASSERT_EQ(status_line(upload(password, "QUJDREVGR0g=", "1700000001")), "HTTP/1.1 200 OK");
    {
        RawClient hanging_up(server_->port());
        const std::string request = upload_request(password, std::string(64 * 1024, 'B'), "1700000002");
        const std::size_t half = request.size() / 2;
        ASSERT_TRUE(hanging_up.send(request.substr(0, half)));
        // Hangs up once all of it is on disk: libmicrohttpd 0.9.75 overlooks an end of connection
        // that comes while it is still reading what came before, until the connection has been
        // silent for its time-out.
        const std::size_t content_sent = half - (request.find("&content=") + 9);
        ASSERT_TRUE(eventually([&] {
            const auto data = staged_data();
            return data && fs::file_size(*data) == content_sent;
        }));
    }
    EXPECT_TRUE(eventually([&] { return !staged_data(); })) << "the cut-off upload's file stays";
    EXPECT_EQ(files_.data(), "QUJDREVGR0g=");
    EXPECT_EQ(status_line(upload(password, "REVGR0hJSks=", "1700000003")), "HTTP/1.1 200 OK");
    EXPECT_EQ(files_.data(), "REVGR0hJSks=");
}

TEST_F(CardServerUploadTest, AWrongPasswordKeepsNothingOfTheBody) {
    FolderEvents events(folder());
    const std::string answer = upload("guess", std::string(256 * 1024, 'B'), "1700000001");
    EXPECT_EQ(status_line(answer), "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(body_of(answer), "wrong password");
    EXPECT_EQ(events.wait(0ms), 0u) << "the server wrote in its folder";
}

TEST_F(CardServerUploadTest, AFolderOfPlainFilesIsServedAsBeforeAndTakenOver) {
    server_.reset();
    fs::remove_all(folder());
    fs::create_directories(folder());
    files_.write_data("QUJDREVGR0g=");
    files_.write_timestamp("1700000000");
    start();
    RawClient client(server_->port());
    client.send(std::string("GET ") + data_path +
                " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(body_of(client.read_response()), "QUJDREVGR0g=");
    EXPECT_TRUE(fs::is_symlink(folder() / dbtext::data_file));
    EXPECT_TRUE(fs::is_symlink(folder() / dbtext::timestamp_file));
    EXPECT_NE(read_file(log_path()).find("moved the served files of"), std::string::npos);
    ASSERT_EQ(status_line(upload(password, "REVGR0hJSks=", "1700000001")), "HTTP/1.1 200 OK");
    EXPECT_EQ(files_.data(), "REVGR0hJSks=");
    EXPECT_EQ(files_.timestamp(), "1700000001");
}

// Kills the server at the first, second, third ... event of an upload in its folder, until an
// upload ends before the server is killed, for a small and a larger content. After every kill the
// two files, as found on disk and as a restarted server serves them, must come from one upload.
TEST_F(CardServerUploadTest, KillingTheServerAtAnyStepOfAnUploadLeavesAMatchingPair) {
    std::map<std::string, std::string> uploads;  // timestamp -> content
    int attempt = 0;
    const auto next_upload = [&](std::size_t size) {
        ++attempt;
        const std::string number = std::to_string(10000000 + attempt);  // eight digits, unique
        const std::string content =
            std::string(size - number.size(), static_cast<char>('A' + attempt % 26)) + number;
        const std::string timestamp = std::to_string(1700000000 + attempt);
        uploads[timestamp] = content;
        return std::pair{content, timestamp};
    };
    const auto [first_content, first_timestamp] = next_upload(1024);
    ASSERT_EQ(status_line(upload(password, first_content, first_timestamp)), "HTTP/1.1 200 OK");

    // What is wrong with a timestamp and data served together; empty when they are one upload's.
    const auto mismatch = [&](const std::string& where, const std::string& timestamp,
                              const std::string& data) {
        const auto found = uploads.find(timestamp);
        if (found != uploads.end() && found->second == data) return std::string();
        return where + ": timestamp \"" + timestamp + "\" with " + std::to_string(data.size()) +
               " bytes of data ending \"" + data.substr(data.size() - std::min<std::size_t>(8, data.size())) +
               "\"; ";
    };
    std::size_t kills = 0;
    std::size_t mismatched = 0;
    std::string first_mismatch;
    for (const std::size_t size : {4u * 1024u, 256u * 1024u}) {
        for (std::size_t kill_at = 1;; ++kill_at) {
            const auto [content, timestamp] = next_upload(size);
            FolderEvents events(folder());
            std::atomic<bool> answered = false;
            std::string answer;
            std::thread client(
                [&, port = server_->port(), request = upload_request(password, content, timestamp)] {
                    RawClient sender(port);
                    sender.send(request);
                    answer = sender.read_response();
                    answered = true;
                });
            std::size_t seen = 0;
            while (seen < kill_at) {
                const std::size_t arrived = events.wait(10ms);
                seen += arrived;
                if (arrived == 0 && answered) break;  // the upload has ended before its event `kill_at`
            }
            const bool killed = seen >= kill_at;
            if (killed) {
                server_->stop(SIGKILL);
                ++kills;
            }
            client.join();
            const std::string step = std::to_string(size) + " bytes, event " + std::to_string(kill_at);
            std::string wrong = mismatch(step + " on disk", files_.timestamp(), files_.data());
            server_.reset();
            start();
            RawClient reader(server_->port());
            reader.send(std::string("GET ") + timestamp_path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" +
                        "GET " + data_path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
            const std::string served_timestamp = body_of(reader.read_response());
            wrong +=
                mismatch(step + " served after a restart", served_timestamp, body_of(reader.read_response()));
            if (!wrong.empty() && mismatched++ == 0) first_mismatch = wrong;
            if (!killed) {
                EXPECT_EQ(status_line(answer), "HTTP/1.1 200 OK");
                break;
            }
        }
    }
    EXPECT_GE(kills, 8u);
    EXPECT_EQ(mismatched, 0u) << "of " << kills << " kills; the first: " << first_mismatch;
}

}  // namespace
