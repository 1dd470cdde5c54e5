// The synchronisation job, run by the real app (tarot --headless, scene "2_download", a script)
// against a real tarot-card-server, or against a server of this test that misbehaves on purpose,
// on 127.0.0.1. Every row of the outcome table: what was stored before, what the server holds,
// what the job did, what the store holds afterwards.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "data/crypto_manager.h"
#include "data/scene_manager_download.h"
#include "dbtext/card_server_paths.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/store.h"
#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/shipped_db.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::CardServerFiles;
using test_support::CardServerProgram;
using test_support::shipped_db;
using test_support::shipped_pass_phrase;

using dbtext::data_path;
using dbtext::timestamp_path;
constexpr const char* menu_request = "load_scene(\"3_select\")";
constexpr const char* retry_shown = "/ui/retry active=true pos=(0, 0, 0)";

using Stored = std::map<std::string, std::string>;  // the two database keys that exist

// A server that answers the timestamp and then fails the data request in one chosen way, or
// (upload_right_after) answers it well while an upload lands right after it, so that every later
// timestamp is a new one.
class MisbehavingServer {
  public:
    // With upload_right_after the job succeeds; each other mode makes its data request fail.
    enum class Data { status_500, truncated, twenty_mib, stall, upload_right_after };

    // Both handlers are registered and the port is bound before the listening thread starts, so
    // base_address() holds the real port as soon as the constructor returns.
    explicit MisbehavingServer(Data mode) : mode_(mode) {
        http_.Post(timestamp_path, [this](const httplib::Request&, httplib::Response& res) {
            // The flag turns when the data is answered. In the mode upload_right_after the job
            // therefore sees 1700000000 before the download and 1700000001 after it; in the other
            // modes the moment stays 1700000000.
            res.set_content(uploaded_ ? "1700000001" : "1700000000", "text/plain");
        });
        http_.Post(data_path, [this](const httplib::Request&, httplib::Response& res) { answer_data(res); });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    // The order matters. A stalled data request is released first, because the listening thread
    // cannot finish while a handler still waits. Then the server must be seen running, since
    // stopping one that has not begun to listen does nothing, and the join would then wait for
    // ever. Only after that can the thread be stopped and joined.
    ~MisbehavingServer() {
        {
            // The flag is set under the mutex so that a handler between its check of the flag and
            // its wait cannot miss the wake-up.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_changed_.notify_all();
        while (!http_.is_running()) std::this_thread::yield();
        http_.stop();
        thread_.join();
    }
    [[nodiscard]] std::string base_address() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    // The good text is enciphered anew for each request. The truncated answer's provider holds its
    // own copy, because httplib calls it after this method has returned and the local string is
    // gone.
    void answer_data(httplib::Response& res) {
        const std::string good = Crypto_manager::Encrypt(shipped_db(), shipped_pass_phrase);
        switch (mode_) {
            case Data::status_500:
                res.status = 500;
                res.set_content(good, "text/plain");  // a body, but with an error status
                break;
            case Data::truncated:  // announces the whole text, sends half and hangs up
                // The announced length is the whole text. The first call, at offset 0, writes half
                // of it; the second comes with an offset above 0 and returns false, which makes
                // httplib drop the connection, so the client gets a body shorter than its
                // Content-Length.
                res.set_content_provider(good.size(), "text/plain",
                                         [good](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;
                                             sink.write(good.data(), good.size() / 2);
                                             return true;
                                         });
                break;
            case Data::twenty_mib:
                // 20 << 20 is 20,971,520 bytes, sent as a complete answer with status 200, so only
                // its size can make the client refuse it.
                res.set_content(std::string(std::size_t{20} << 20, 'A'), "text/plain");
                break;
            case Data::upload_right_after:
                res.set_content(good, "text/plain");
                // Set only in this mode and never reset, so a second run of the app against the
                // same server sees 1700000001 both before and after its download.
                uploaded_ = true;
                break;
            case Data::stall:  // nothing until the test ends
                res.set_content_provider(good.size(), "text/plain",
                                         [this](std::size_t, std::size_t, httplib::DataSink&) {
                                             std::unique_lock lock(mutex_);
                                             // The predicate covers a release that came before the
                                             // wait began, as well as spurious wake-ups.
                                             released_changed_.wait(lock, [this] { return released_; });
                                             return false;
                                         });
                break;
        }
    }

    Data mode_;
    // Atomic because httplib runs handlers on its worker threads: one request may write the flag
    // while another reads it.
    std::atomic<bool> uploaded_{false};
    httplib::Server http_;
    int port_ = 0;
    // Started in the constructor's body, not in its initialiser list, so the mutex, the condition
    // variable and the flag declared below already exist when a handler first runs.
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_changed_;
    bool released_ = false;
};

// Gives each test a fresh pair of directories: one for the app's settings, output and data, one
// for the files the server hands out. The server's files start out good, with the timestamp
// 1700000000; a test then changes the store, the server's files or both, runs the app and compares
// the output, the store and the server's request log.
class Synchronisation : public ::testing::Test {
  protected:
    Synchronisation() : files_(server_root_.path()) {
        files_.write_data(Crypto_manager::Encrypt(shipped_db(), shipped_pass_phrase));
        files_.write_timestamp("1700000000");
    }

    // The server starts only when a test asks for it. A further call destroys the running one and
    // starts another, so a reference from an earlier call must not be used after it.
    [[nodiscard]] CardServerProgram& start_server() {
        server_.emplace(server_root_.path(), work_.path() / "server.log");
        return *server_;
    }

    // One run of the app on the download screen against `base_address` that ends there: the job
    // fails and the retry group shows.
    [[nodiscard]] test_support::ProgramRun sync(const std::string& base_address) const {
        return run_download_screen(base_address, "sync.tarot");
    }
    // One run that succeeds: the download screen leaves for the menu.
    [[nodiscard]] test_support::ProgramRun sync_to_menu(const std::string& base_address) const {
        return run_download_screen(base_address, "sync_to_menu.tarot");
    }
    // `launcher` comes before the program's own command line.
    [[nodiscard]] test_support::ProgramRun run_download_screen(const std::string& base_address,
                                                               const std::string& script,
                                                               std::vector<std::string> launcher = {}) const {
        // The settings are written again for each run, so one test can point the app at different
        // servers. The short timeouts keep the runs against a silent server brief. The address
        // goes into the JSON unescaped, so it must hold no quotation mark or backslash.
        const fs::path settings =
            work_.write("settings.json", R"({"server_base_address": ")" + base_address +
                                             R"(", "web_connect_timeout_s": 2, "web_stall_timeout_s": 1})");
        std::vector<std::string> argv = std::move(launcher);
        // Each run of a test gets the same data directory, so a second run finds what the first
        // one stored, as a restarted app would.
        argv.insert(argv.end(), {TAROT_APP_PROGRAM, "--headless", "--scene", "2_download", "--settings",
                                 settings.string(), "--data-dir", (work_.path() / "data").string(),
                                 "--script", TAROT_TEST_DIR "/data/scripts/" + script});
        return test_support::run_program(argv, work_.path() / "app.out");
    }

    // Writes straight into the file the app will open, so it must be called between runs. The
    // store object is gone when the method returns, before the app starts.
    void store_before(const std::string& text, const std::string& timestamp) const {
        auto kv = engine::KeyValueStore::open(work_.path() / "data/store.sqlite3");
        kv.set_string("saved_card_raw_data", text);
        kv.set_string("saved_updated_timestamp", timestamp);
    }

    // A key that does not exist is left out of the map, while one holding an empty string would be
    // in it. Comparing with Stored{} therefore proves that neither key was ever written.
    [[nodiscard]] Stored stored() const {
        const auto kv = engine::KeyValueStore::open(work_.path() / "data/store.sqlite3");
        Stored out;
        for (const char* key : {"saved_card_raw_data", "saved_updated_timestamp"})
            if (kv.has_key(key)) out[key] = kv.get_string(key, "");
        return out;
    }

    // The count is read from the server's log and adds up over the runs a test makes against one
    // server, so tests compare totals, not the requests of the last run.
    [[nodiscard]] std::size_t requests(const char* path) const {
        return test_support::requests_in_log(work_.path() / "server.log", path);
    }

    // Members are destroyed in reverse order: the server goes first, then the directories it was
    // given. The server's directory must also stay above files_, which is built from its path.
    test_support::TempDir work_;
    test_support::TempDir server_root_;
    CardServerFiles files_;
    std::optional<CardServerProgram> server_;
};

// The shipped database without its last 1000 bytes: it parses, but its last rows lack meanings.
[[nodiscard]] const std::string& cut_db() {
    static const std::string cut = shipped_db().substr(0, shipped_db().size() - 1000);
    return cut;
}

[[nodiscard]] bool has(const std::string& output, std::string_view part) {
    return output.find(part) != std::string::npos;
}

// The app reached the menu with the database parsed.
void expect_success(const test_support::ProgramRun& run, std::string_view success_type) {
    // The exit code is 0 after a failed job too, so it shows only that the script ran to its end;
    // the lines below tell success from failure.
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(has(run.output, success_type));
    // 44 records are 22 cards, each upright and reversed.
    EXPECT_TRUE(has(run.output, "Statics.tarot_datasets = (44 records)"));
    EXPECT_TRUE(has(run.output, menu_request));
    EXPECT_TRUE(has(run.output, "scene \"3_select\" loaded (was \"2_download\")"));
}

// The retry group's notice as `print` shows it: a JSON string.
std::string printed(std::string_view notice) {
    std::string out = " text=\"";
    // Only line feeds are escaped, so a notice with a quotation mark or a backslash would not be
    // found. The text= before it and the closing quotation mark make the whole notice match, not
    // just its beginning.
    for (const char c : notice) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// The job failed and the retry group's notice says how: the connection, or the server's answer.
void expect_failure(const test_support::ProgramRun& run, std::string_view notice) {
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_FALSE(has(run.output, "case 1:") || has(run.output, "case 2:"));
    // The database stays null even when the store holds a good older text: a failed job does not
    // fall back on the cache.
    EXPECT_TRUE(has(run.output, "Statics.tarot_datasets = null"));
    EXPECT_FALSE(has(run.output, menu_request));
    EXPECT_TRUE(has(run.output, retry_shown)) << "the retry group slides in";
    EXPECT_TRUE(has(run.output, printed(notice))) << run.output;
}
// Taken from the scene's own constants, so rewording a notice needs no change here.
constexpr std::string_view no_connection = SceneManager_download::no_connection_notice;
constexpr std::string_view not_a_database = SceneManager_download::not_a_database_notice;

TEST_F(Synchronisation, AFirstStartDownloadsTheTextFetchesTheTimestampAgainAndStoresBoth) {
    const auto run = sync_to_menu(start_server().base_address());
    expect_success(run, "case 2: we download data");
    EXPECT_EQ(stored(),
              (Stored{{"saved_card_raw_data", shipped_db()}, {"saved_updated_timestamp", "1700000000"}}));
    // One request before the data and one after it; comparing the two answers is how the job
    // notices an upload in between.
    EXPECT_EQ(requests(timestamp_path), 2u);
    EXPECT_EQ(requests(data_path), 1u);
}

TEST_F(Synchronisation, ASecondStartWithTheSameTimestampUsesTheCacheWithoutRequestingTheData) {
    (void)sync_to_menu(start_server().base_address());
    // Uses the running server instead of calling start_server() again, so the request count below
    // covers both starts.
    const auto run = sync_to_menu(server_->base_address());
    expect_success(run, "case 1: we already have data");
    EXPECT_EQ(requests(data_path), 1u) << "only the first start downloaded";
    EXPECT_EQ(stored().at("saved_updated_timestamp"), "1700000000");
}

TEST_F(Synchronisation, ADifferentServerTimestampDownloadsTheTextAgainEvenWhenTheTextIsTheSame) {
    struct Case {
        const char* stored;
        const char* on_server;
    };
    const std::string base = start_server().base_address();
    std::size_t downloads = 0;
    // Timestamps are compared as exact text: 1700000000 with and without a line feed are two
    // different values. The line feed is still accepted as part of an upload moment and is stored
    // with it.
    for (const Case& c : {Case{"1700000000", "1700000001"}, Case{"1700000000", "1700000000\n"},
                          Case{"1700000000\n", "1700000000"}}) {  // a line feed added or removed is a change
        SCOPED_TRACE(testing::Message() << "stored " << testing::PrintToString(c.stored) << ", on the server "
                                        << testing::PrintToString(c.on_server));
        // Overwrites what the previous round's run left in the store, so each case starts from its
        // own stored timestamp.
        store_before(shipped_db(), c.stored);
        files_.write_timestamp(c.on_server);
        expect_success(sync_to_menu(base), "case 2: we download data");
        EXPECT_EQ(stored().at("saved_updated_timestamp"), c.on_server);
        // One server serves all the cases, so the total must go 1, 2, 3: exactly one download per
        // case.
        EXPECT_EQ(requests(data_path), ++downloads);
    }
}

TEST_F(Synchronisation, ADamagedCacheIsDownloadedAgainWhileTheTimestampsAgree) {
    // The text now begins at the reversed row of the first card. The upright entry, which the name
    // list puts first, is missing, and the parse fails.
    const std::string first_row_cut = shipped_db().substr(shipped_db().find("바보(역방향)"));
    for (const std::string& damaged : {first_row_cut, std::string("not a card database")}) {
        store_before(damaged, "1700000000");
        const auto run = sync_to_menu(start_server().base_address());
        expect_success(run, "case 2: we download data");
        EXPECT_EQ(stored().at("saved_card_raw_data"), shipped_db());
    }
}

TEST_F(Synchronisation, AnUploadDuringTheDownloadKeepsTheEarlierTimestampSoTheNextStartDownloadsAgain) {
    // The first run reads 1700000000, downloads, reads 1700000001 and stores the text under
    // 1700000000. The second finds 1700000001 on the server, which differs from the stored value,
    // and downloads again; now both readings agree and 1700000001 is stored. Keeping the later
    // moment in the first run would hide an upload the downloaded text may not contain.
    const MisbehavingServer server(MisbehavingServer::Data::upload_right_after);
    const auto run = sync_to_menu(server.base_address());
    expect_success(run, "case 2: we download data");
    EXPECT_TRUE(has(run.output, "the server's timestamp changed during the download")) << run.output;
    EXPECT_EQ(stored(),
              (Stored{{"saved_card_raw_data", shipped_db()}, {"saved_updated_timestamp", "1700000000"}}));
    expect_success(sync_to_menu(server.base_address()), "case 2: we download data");
    EXPECT_EQ(stored().at("saved_updated_timestamp"), "1700000001");
}

TEST_F(Synchronisation, AStoredTextThatParsesIsStillUsedThoughItsEndWasCutOff) {
    // A stored text only has to parse, while a downloaded one must also be complete; the same cut
    // text coming from the server is rejected in a later test.
    store_before(cut_db(), "1700000000");
    const auto run = sync_to_menu(start_server().base_address());
    expect_success(run, "case 1: we already have data");
    EXPECT_EQ(requests(data_path), 0u);
    EXPECT_EQ(stored().at("saved_card_raw_data"), cut_db());
}

TEST_F(Synchronisation, AServerTimestampThatIsNoUploadMomentIsLoggedAndTakenAsAFailedRequest) {
    const std::string base = start_server().base_address();
    // In turn: no number, zero, a number of twenty digits that is too large for 64 bits, and a
    // good moment followed by a space. Unlike a line feed, the space is not accepted.
    for (const char* on_server : {"<html>maintenance</html>", "0", "99999999999999999999", "1700000000 "}) {
        SCOPED_TRACE(on_server);
        // Needed in every round: the previous one left the timestamp -1, with which the first run
        // here would take the cache instead of downloading.
        store_before(shipped_db(), "1700000000");
        files_.write_timestamp(on_server);
        const auto run = sync_to_menu(base);
        expect_success(run, "case 2: we download data");  // as after a failed request: "-1" is new
        EXPECT_TRUE(has(run.output, "is not an upload moment: taken as a failed timestamp request"))
            << run.output;
        EXPECT_EQ(stored().at("saved_updated_timestamp"), "-1");
        // The server's answer is refused again and counts as -1, which now equals the stored
        // value, so the cache is used.
        expect_success(sync_to_menu(base), "case 1: we already have data");
    }
}

TEST_F(Synchronisation, TheLogHoldsTheDownloadsSizeAndDigestNeverItsText) {
    // The fixture enciphered the same text for the server's file. Its digest can be compared with
    // this one only because the same text and pass phrase give the same result each time.
    const std::string enciphered = Crypto_manager::Encrypt(shipped_db(), shipped_pass_phrase);
    const auto run = sync_to_menu(start_server().base_address());
    expect_success(run, "case 2: we download data");
    const std::string log = test_support::read_file(work_.path() / "data/log.txt");
    const auto digest = [](std::string_view text) {
        return engine::to_hex(engine::sha256(engine::as_bytes(text)));
    };
    EXPECT_TRUE(has(log, "the server's card database: " + std::to_string(enciphered.size()) +
                             " bytes, SHA-256 " + digest(enciphered)));
    EXPECT_TRUE(has(log, "deciphered: " + std::to_string(shipped_db().size()) + " bytes, SHA-256 " +
                             digest(shipped_db())));
    EXPECT_FALSE(has(log, enciphered.substr(0, 64))) << "no part of the enciphered text";
    // The second row's cells but the first: the last four meanings, which nothing else logs.
    const std::string second_row = shipped_db().substr(shipped_db().find('\n') + 1);
    const std::string later_cells = second_row.substr(0, second_row.find('\n'));
    // The inner find gives the first tab, the outer one the second. From name, m1, m2, m3, m4, m5
    // this leaves a tab and then m2 to m5, so the name and the first meaning may appear in the
    // log.
    EXPECT_FALSE(has(log, later_cells.substr(later_cells.find('\t', later_cells.find('\t') + 1))))
        << "no row of the deciphered text";
    // A bound on the whole log also catches a dump of some other part of the text that the two
    // searches above would miss.
    EXPECT_LT(log.size(), enciphered.size() / 4) << "the log of a synchronisation stays small";
}

// The shell ignores XFSZ, and an ignored signal stays ignored across exec, so a write past the
// limit returns an error to the app instead of killing it. The final "sh" becomes $0, which leaves
// the app's full command line in "$@" for prlimit to run.
TEST_F(Synchronisation, AGoodDownloadTheStoreRefusesSaysItWasNotStoredOnThisDevice) {
    // Files may not grow past 64 KiB in the app (a limit the kernel keeps for root too), as a full
    // disk refuses every write: the first start's store of the 80 KB download fails.
    const auto run =
        run_download_screen(start_server().base_address(), "sync.tarot",
                            {"/bin/sh", "-c", "trap '' XFSZ; exec prlimit --fsize=65536 \"$@\"", "sh"});
    expect_failure(run, SceneManager_download::not_stored_notice);
    EXPECT_TRUE(has(run.output, "the downloaded card database was not stored: ")) << run.output;
    // Neither key may be left behind: a timestamp without its text would claim a cache that does
    // not exist.
    EXPECT_EQ(stored(), Stored{});
}

TEST_F(Synchronisation, OfflineACacheStoredUnderMinusOneIsTakenAsCurrent) {
    // A request without an answer counts as the timestamp -1, so it agrees with this stored value
    // and no data is requested.
    store_before(shipped_db(), "-1");
    const auto run = sync_to_menu("http://127.0.0.1:9");  // nothing listens on the discard port
    expect_success(run, "case 1: we already have data");
}

// Failures: the store holds a good text under an older timestamp, so every run tries to download.
class SynchronisationFailure : public Synchronisation {
  protected:
    // 1600000000 differs from the 1700000000 that the servers here give, and also from the -1 of a
    // failed request, so the cache is never taken as current.
    void SetUp() override { store_before(shipped_db(), "1600000000"); }

    void expect_store_unchanged() const {
        EXPECT_EQ(stored(),
                  (Stored{{"saved_card_raw_data", shipped_db()}, {"saved_updated_timestamp", "1600000000"}}));
    }
};

TEST_F(SynchronisationFailure, AServerThatIsDownLeadsToTheRetryAndKeepsTheCache) {
    const std::string base = start_server().base_address();
    // Starting the server and then stopping it gives an address that was really served a moment
    // ago and now has no listener.
    server_->stop();
    expect_failure(sync(base), no_connection);
    expect_store_unchanged();
}

TEST_F(SynchronisationFailure, AFirstStartWithTheServerDownStoresNothing) {
    // Removes the store that SetUp wrote, which turns this into a first start.
    std::filesystem::remove_all(work_.path() / "data");
    expect_failure(sync("http://127.0.0.1:9"), no_connection);
    EXPECT_EQ(stored(), Stored{});
}

TEST_F(SynchronisationFailure, AServerTextThatDoesNotParseOrDecipherIsRejected) {
    const std::string base = start_server().base_address();
    const std::string first_row_cut = shipped_db().substr(shipped_db().find("바보(역방향)"));
    struct Case {
        const char* name;
        std::string on_server;
    };
    // Each case fails at a step of its own: deciphering, parsing, decoding, or having any text at
    // all. The store is filled once, in SetUp, and must come through every round unchanged.
    for (const Case& c : {Case{"enciphered with another pass phrase",
                               Crypto_manager::Encrypt(shipped_db(), "another-phrase16")},
                          Case{"without the first entry of the name list",
                               Crypto_manager::Encrypt(first_row_cut, shipped_pass_phrase)},
                          Case{"not Base64", "<html>maintenance</html>"}, Case{"empty", ""}}) {
        SCOPED_TRACE(c.name);
        files_.write_data(c.on_server);
        // The server did answer, so the notice speaks of its database and not of the connection.
        expect_failure(sync(base), not_a_database);
        expect_store_unchanged();
    }
}

TEST_F(SynchronisationFailure, ADownloadedDatabaseWithItsEndCutOffIsRejected) {
    const std::string base = start_server().base_address();
    // This text deciphers and parses into all its records; only the check for completeness refuses
    // it, naming the last card's reversed row, where the cut fell.
    files_.write_data(Crypto_manager::Encrypt(cut_db(), shipped_pass_phrase));
    const auto run = sync(base);
    expect_failure(run, not_a_database);
    EXPECT_TRUE(has(run.output, "incomplete: card \"세계\" reversed (역방향)")) << run.output;
    expect_store_unchanged();

    std::filesystem::remove_all(work_.path() / "data");
    expect_failure(sync(base), not_a_database);
    EXPECT_EQ(stored(), Stored{}) << "a first start stores nothing either";
}

TEST_F(SynchronisationFailure, ADataRequestThatFailsOnTheWayIsRejected) {
    using Data = MisbehavingServer::Data;
    struct Case {
        const char* name;
        Data mode;
        std::string_view notice;
    };
    // The notice depends on whether a whole answer arrived. Status 500 comes with a complete body,
    // even a good one, and blames the server's answer; the other three never yield a usable whole
    // body and count as a lost connection.
    for (const Case& c :
         {Case{"an answer with status 500", Data::status_500, not_a_database},
          Case{"a body cut short of its length", Data::truncated, no_connection},
          Case{"a 20 MiB body, over the 16 MiB cap", Data::twenty_mib, no_connection},
          Case{"a server that takes the request and then sends nothing", Data::stall, no_connection}}) {
        SCOPED_TRACE(c.name);
        // A new server for each case. It is destroyed at the end of the round, which also releases
        // the stalled request.
        const MisbehavingServer server(c.mode);
        expect_failure(sync(server.base_address()), c.notice);
        expect_store_unchanged();
    }
}

}  // namespace
