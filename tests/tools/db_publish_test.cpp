// tarot-db publish, run as the real program against a real tarot-card-server on 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "data/crypto_manager.h"
#include "dbtext/card_server_paths.h"
#include "platform/files.h"
#include "support/card_server_files.h"
#include "support/programs.h"
#include "support/shipped_db.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The server's password file and the client's environment both get this text. It has to be one
// that publish would not print for another reason, since a test searches the output for it.
constexpr const char* password = "publish-secret-17";
using dbtext::upload_path;

// Each test gets its own running server over fresh folders that already hold an older database, so
// a test can tell whether an upload replaced it.
class Publish : public ::testing::Test {
  protected:
    Publish() : files_(server_root_.path()) {
        // Known old contents: a refused upload must leave both values as they are, and a good one
        // must change them.
        files_.write_data("b2xk");
        files_.write_timestamp("1600000000");
        // The unnamed stream closes at the end of this statement, so the password is on disk
        // before the server starts.
        std::ofstream(work_.path() / "password.txt") << password << "\n";
        server_.emplace(server_root_.path(), log(), work_.path() / "password.txt");
    }

    [[nodiscard]] fs::path log() const { return work_.path() / "server.log"; }
    // The password travels in `env`, not among the arguments.
    [[nodiscard]] test_support::ProgramRun publish(const fs::path& file, const std::string& server,
                                                   const test_support::Environment& env) const {
        return test_support::run_program({TAROT_DB_PROGRAM, "publish", file.string(), "--server", server},
                                         work_.path() / "publish.out", env);
    }
    [[nodiscard]] static test_support::Environment with_password(const std::string& pw) {
        return {.set = {"TAROT_UPLOAD_PASSWORD=" + pw}};
    }

    // The order of these members matters: files_ is built from server_root_, and server_ is
    // destroyed before the folders it was given are removed.
    test_support::TempDir work_;
    test_support::TempDir server_root_;
    test_support::CardServerFiles files_;
    // Optional so that the start can wait until the constructor's body has written the files.
    std::optional<test_support::CardServerProgram> server_;
    const fs::path shipped_ = test_support::shipped_db_file();
};

TEST_F(Publish, AGoodFileIsCheckedEncipheredAndTakenByTheServer) {
    // The added slash must not show up in the address printed below, which is the base address
    // followed directly by upload_path.
    const auto run = publish(shipped_, server_->base_address() + "/", with_password(password));
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("published 44 records to " + server_->base_address() + upload_path),
              std::string::npos)
        << run.output;
    // No key is given to publish, yet the stored data must decipher under the shipped pass phrase
    // to the exact text of the file.
    EXPECT_EQ(Crypto_manager::Decrypt(files_.data(), test_support::shipped_pass_phrase),
              test_support::shipped_db());
    EXPECT_NE(files_.timestamp(), "1600000000");
    EXPECT_EQ(run.output.find(password), std::string::npos) << "the password is never printed";
}

// These failures exit with 1, unlike a wrong command line, which exits with 2. The cases share one
// server, so its old files must outlast all of them.
TEST_F(Publish, ARefusedOrFailedUploadExitsOneAndTheServerKeepsItsFiles) {
    const std::string down = "http://127.0.0.1:9";
    struct Case {
        const char* why;
        fs::path file;
        std::string server;
        test_support::Environment env;
        const char* says;
    };
    // `unset` takes away a password that the test's own environment may hold. The file cut by 1000
    // bytes gets past parsing and is refused for the card it leaves incomplete, a different check
    // from that of "bad.tsv".
    const std::vector<Case> cases = {
        {"a wrong password", shipped_, server_->base_address(), with_password("not-the-password"),
         "the server refused the upload (HTTP status 403): wrong password"},
        {"no password",
         shipped_,
         server_->base_address(),
         {.unset = {"TAROT_UPLOAD_PASSWORD"}},
         "set TAROT_UPLOAD_PASSWORD"},
        {"a file that does not parse", work_.write("bad.tsv", "not a card database"), server_->base_address(),
         with_password(password), "card database"},
        {"a file with its end cut off",
         work_.write("cut.tsv",
                     test_support::shipped_db().substr(0, test_support::shipped_db().size() - 1000)),
         server_->base_address(), with_password(password), "incomplete: card \"세계\" reversed (역방향)"},
        {"a missing file", work_.path() / "missing.tsv", server_->base_address(), with_password(password),
         "missing.tsv"},
        {"a server that is down", shipped_, down, with_password(password),
         "the upload did not reach the server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto run = publish(c.file, c.server, c.env);
        EXPECT_EQ(run.exit_code, 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(files_.data(), "b2xk");
        EXPECT_EQ(files_.timestamp(), "1600000000");
    }
    // Of the six runs, four stop before sending (no password, two bad files, one missing file) and
    // one goes to another address, which leaves a single request in this server's log.
    EXPECT_EQ(test_support::requests_in_log(log(), upload_path), 1u) << "only the wrong password reached it";
}

// The file and the password are good here, so the address alone causes the exit code 2.
TEST_F(Publish, AServerAddressWithoutHttpIsAWrongCommandLine) {
    const auto run = publish(shipped_, "127.0.0.1:8787", with_password(password));
    EXPECT_EQ(run.exit_code, 2) << run.output;
}

}  // namespace
