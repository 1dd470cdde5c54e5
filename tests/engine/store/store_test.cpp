/*
 * Exercises the SQLite-backed key-value store: typed reads with defaults, transactions, error
 * messages and what is on disk after a crash. The fixture gives each test a fresh path, and tests
 * close and reopen the store where they need to see what reached the file. Conditions that would
 * spoil the test process, such as lost permissions, a file size limit or a kill, are set up in a
 * forked child. The child reports through a pipe, and the parent must close its own write end
 * before it can see the end of that pipe.
 */
#include "platform/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/paths.h"
#include "support/scoped_data_dir.h"

namespace {

using engine::KeyValueStore;
using test_support::TempDir;

class StoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    // The fixture does not create "sub", so opening the store has to make the missing folder. A
    // test that writes the file by itself must create the folder first.
    std::filesystem::path file = dir.path() / "sub" / "store.sqlite3";
};

TEST_F(StoreTest, TextsAndIntegersReadBackAndMissingKeysGiveTheDefault) {
    KeyValueStore s = KeyValueStore::open(file);
    s.set_string("like_json", R"({"like_arraylist":["a/b@1@별@True"]})");
    s.set_string("empty", "");
    // Too large for 32 bits, so the value also shows that integers keep their 64-bit range.
    s.set_int("count", -9'000'000'000);
    EXPECT_EQ(s.get_string("like_json", "nothing"), R"({"like_arraylist":["a/b@1@별@True"]})");
    EXPECT_EQ(s.get_string("empty", "nothing"), "");
    EXPECT_EQ(s.get_int("count", 0), -9'000'000'000);
    EXPECT_EQ(s.get_string("absent", "nothing"), "nothing");
    EXPECT_EQ(s.get_int("absent", 5), 5);
    // A stored empty text is an entry of its own, different from a missing key, and must not be
    // replaced by the default.
    EXPECT_TRUE(s.has_key("empty"));
    EXPECT_FALSE(s.has_key("absent"));
}

// An entry keeps the kind it was written with and is not converted: the text "3" does not read as
// the integer 3. Writing the key again as the other kind replaces both value and kind.
TEST_F(StoreTest, AnEntryReadAsTheOtherKindGivesTheDefault) {
    KeyValueStore s = KeyValueStore::open(file);
    s.set_int("n", 3);
    s.set_string("t", "3");
    EXPECT_EQ(s.get_string("n", "nothing"), "nothing");
    EXPECT_EQ(s.get_int("t", -1), -1);
    s.set_string("n", "now a text");
    EXPECT_EQ(s.get_string("n", "nothing"), "now a text");
}

TEST_F(StoreTest, WritesSurviveClosingAndDumpListsThemInKeyOrder) {
    {
        KeyValueStore s = KeyValueStore::open(file);
        s.set_string("saved_updated_timestamp", "1700000000");
        s.set_int("b", 2);
        s.set_string("a", "x\ny");
    }
    KeyValueStore moved = KeyValueStore::open(file);
    // Reading through the moved-to object shows that the open store goes along with the move; both
    // objects are then destroyed at the end of the test.
    const KeyValueStore s = std::move(moved);
    using Dump = std::vector<std::pair<std::string, std::string>>;
    // The keys were written in another order, and the integer 2 is listed as the text "2".
    EXPECT_EQ(s.dump(), (Dump{{"a", "x\ny"}, {"b", "2"}, {"saved_updated_timestamp", "1700000000"}}));
}

TEST_F(StoreTest, ATransactionCommitsAllItsWritesOrNone) {
    KeyValueStore s = KeyValueStore::open(file);
    s.set_string("saved_card_raw_data", "old text");
    s.transaction([&] {
        s.set_string("saved_updated_timestamp", "2");
        s.set_string("saved_card_raw_data", "new text");
    });
    EXPECT_EQ(s.get_string("saved_card_raw_data", ""), "new text");
    // The exception has to undo both writes and still reach the caller, who would otherwise take
    // the transaction for a finished one.
    EXPECT_THROW(s.transaction([&] {
        s.set_string("saved_updated_timestamp", "3");
        s.set_string("saved_card_raw_data", "lost text");
        throw std::runtime_error("download failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(s.get_string("saved_updated_timestamp", ""), "2");
    EXPECT_EQ(s.get_string("saved_card_raw_data", ""), "new text");
}

TEST_F(StoreTest, AFailedInnerTransactionUndoesOnlyItsOwnWrites) {
    KeyValueStore s = KeyValueStore::open(file);
    s.transaction([&] {
        s.set_int("outer", 1);
        // The inner exception is caught inside the outer body, so the outer transaction carries
        // on. The write of "after" shows that it is still usable, and its commit must keep "outer"
        // without bringing "inner" back.
        EXPECT_THROW(s.transaction([&] {
            s.set_int("inner", 1);
            throw std::runtime_error("inner fails");
        }),
                     std::runtime_error);
        s.set_int("after", 1);
    });
    EXPECT_TRUE(s.has_key("outer"));
    EXPECT_FALSE(s.has_key("inner"));
    EXPECT_TRUE(s.has_key("after"));
}

TEST_F(StoreTest, AFileThatIsNotAStoreIsReportedByName) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the store is opened.
    std::ofstream(file) << "this is no database, just some text that is long enough to have a header";
    try {
        (void)KeyValueStore::open(file);
        FAIL() << "opened a text file as a store";
    } catch (const engine::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("it is not an SQLite database (move it aside to start afresh)"),
                  std::string::npos)
            << e.what();
    }
}

// What opening `file` says in a child process that first runs `restrict_child` (false: it could
// not). Empty when it opened.
std::string open_error_in_child(const std::filesystem::path& file, bool (*restrict_child)()) {
    int fds[2];
    if (pipe(fds) != 0) return "(no pipe)";
    // The restriction is applied in a child because it cannot simply be taken back: a process that
    // has given up root stays without it, and every later test would suffer.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (!restrict_child()) _exit(3);
        std::string message;
        try {
            (void)KeyValueStore::open(file);
        } catch (const engine::StoreError& e) {
            message = e.what();
        }
        (void)!write(fds[1], message.data(), message.size());
        // _exit skips the destructors and exit handlers of the copied test process, which would
        // otherwise act on things the parent still uses, such as the temporary folder.
        _exit(0);
    }
    // While the parent held this end open, the read loop below would never see the end of the
    // pipe.
    close(fds[1]);
    std::string message;
    char buf[512];
    // The pipe is read to its end before waitpid, so a child with a long message cannot block on a
    // full pipe while the parent waits for its exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        message.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(the child could not restrict itself)";
    return message;
}

// What opening `file` says in a child process that may not write the folder or the file: as
// root (whom permissions do not stop) the child becomes "nobody".
std::string open_error_without_write_permission(const std::filesystem::path& file) {
    // The group is changed before the user, because after setuid the process would no longer have
    // the right to change it. The lambda captures nothing, so it converts to the plain function
    // pointer that the helper takes.
    return open_error_in_child(file,
                               [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); });
}

TEST_F(StoreTest, AGoodStoreInAFolderThatCannotBeWrittenIsReportedAsSuchAndNotToBeMovedAside) {
    KeyValueStore::open(file).set_string("like_json", "kept");
    const std::filesystem::path folder = file.parent_path();
    namespace fs = std::filesystem;
    // The child may run as "nobody", who needs to search this folder to reach the store below it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    struct Case {
        const char* name;
        fs::perms folder, store;
        std::string message;
    };
    const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms read_and_search =
        read_only | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // The first case locks both folder and file and expects the folder to be named; the second
    // opens the folder, so the file alone is to blame.
    const Case cases[] = {
        {"a folder that cannot be written", read_and_search, read_only,
         "cannot open: the folder \"" + folder.string() + "\" is not writable"},
        {"a file that cannot be written", fs::perms::all, read_only, "cannot open: the file is not writable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(folder, c.folder);
        fs::permissions(file, c.store);
        const std::string message = open_error_without_write_permission(file);
        // rfind with position 0 finds a match only at the start, so this checks the beginning of
        // the message and leaves open what follows.
        EXPECT_EQ(
            message.rfind("key-value store \"" + file.string() + "\", table \"entries\": " + c.message, 0),
            0u)
            << message;
        EXPECT_EQ(message.find("move it aside"), std::string::npos) << message;
    }
    // Write permission comes back before the store is opened again, and the temporary folder can
    // then be emptied as well.
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(KeyValueStore::open(file).get_string("like_json", ""), "kept") << "the store is untouched";
}

TEST_F(StoreTest, AWriteTheSystemRefusesGivesTheSystemsReasonBesideSQLitesOwn) {
    // The kernel refuses to grow any file past 8 KiB in the child (a file size limit, which binds
    // root too), as a full disk refuses every write; SQLite alone says only "disk I/O error".
    const std::string message = open_error_in_child(file, [] {
        const rlimit limit{8192, 8192};
        // By default SIGXFSZ ends the process. Once it is ignored, the oversized write fails with
        // EFBIG instead, whose system text is the "File too large" expected below.
        return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    EXPECT_EQ(message, "key-value store \"" + file.string() +
                           "\", table \"entries\": cannot create the table: disk I/O error (File too large)");
}

TEST(ProcessStore, LivesInTheDataFolder) {
    const test_support::ScopedDataDir data;
    engine::store().set_string("previous_scene", "3_select");
    // Closing makes the next store() call open the file again, so the last check reads what was
    // written to disk and not a value kept in memory.
    engine::close_store();
    EXPECT_TRUE(std::filesystem::exists(data.path() / "store.sqlite3"));
    EXPECT_EQ(engine::store().get_string("previous_scene", "nothing"), "3_select");
}

// The child's loop: numbered writes, single ones and two-key transactions by turns, each reported
// through `report` once it has returned.
void write_forever(const std::filesystem::path& file, int report) {
    KeyValueStore s = KeyValueStore::open(file);
    for (int i = 0;; ++i) {
        const std::string n = std::to_string(i);
        // Even numbers write one key and odd ones a pair: 0 gives "k0", 1 gives "a1" and "b1". The
        // checking loop of the test relies on the same split.
        if (i % 2 == 0) {
            s.set_int("k" + n, i);
        } else {
            s.transaction([&] {
                s.set_string("a" + n, n);
                s.set_string("b" + n, std::string(200, 'x') + n);
            });
        }
        // Sent only after the write has returned, so a number in the pipe stands for a finished
        // write. A few bytes go into a pipe in one piece, so the reader gets whole numbers.
        if (write(report, &i, sizeof i) != sizeof i) return;
    }
}

// A child writes numbered entries in a loop and is killed mid-loop. Every reported write must be
// in the store afterwards, and no transaction may be half there.
TEST_F(StoreTest, AProcessKilledWhileWritingKeepsEveryFinishedWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        try {
            write_forever(file, fds[1]);
        } catch (...) {
        }
        // Reached only when the loop returns or throws. The child then ends by exit and not by
        // signal, which the WIFSIGNALED check turns into a failure.
        _exit(2);
    }
    close(fds[1]);
    int last = -1;
    // Waits until write 200 is reported, so the kill lands in the middle of steady writing; it
    // also stops if the child ends early and the pipe closes.
    for (int n; last < 200 && read(fds[0], &n, sizeof n) == sizeof n;) last = n;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The child may have reported more between the last read and the kill. These numbers count as
    // finished too, so last has to move up before the check. The loop ends because no write end is
    // open any more.
    for (int n; read(fds[0], &n, sizeof n) == sizeof n;) last = n;  // reports that were already in the pipe
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 200);

    const KeyValueStore s = KeyValueStore::open(file);
    for (int i = 0; i <= last; ++i) {
        const std::string n = std::to_string(i);
        if (i % 2 == 0) {
            ASSERT_EQ(s.get_int("k" + n, -1), i) << "write " << i;
        } else {
            ASSERT_EQ(s.get_string("a" + n, ""), n) << "write " << i;
            ASSERT_TRUE(s.has_key("b" + n)) << "write " << i;
        }
    }
    // The kill can fall between a commit and its report, so a write after last may or may not be
    // there; a pair must still be whole. One of two consecutive numbers is odd: with last = 230,
    // it is 231 that is checked.
    for (int i = last + 1; i <= last + 2; ++i) {
        const std::string n = std::to_string(i);
        if (i % 2 == 1) {
            EXPECT_EQ(s.has_key("a" + n), s.has_key("b" + n)) << "transaction " << i << " half there";
        }
    }
}

}  // namespace
