// Files written whole under a name of their own: links planted in the folder are neither followed
// nor replaced, writers of one name at once each get a file, and a failure says what failed and why
// (a full disk: /dev/full; a folder that may not be written).
#include "engine/system/new_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/ordinary_user.h"
#include "support/programs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::detail::WriteFailure;
using engine::detail::WriteFault;

// The names in the folder, links included.
std::set<std::string> names_in(const fs::path& folder) {
    // The iterator lists links under their own names without following them, so a dangling link
    // counts too. The set sorts the names, which lets tests compare it with a literal list
    // whatever order the folder gives.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Each test runs in a temporary folder of its own. The calls under test report into failure_, and
// its text is printed when an expectation fails.
class NewFile : public ::testing::Test {
  protected:
    test_support::TempDir dir_;
    WriteFailure failure_;
};

TEST_F(NewFile, TakesTheNameOrTheFirstFreeNumberedOneAndNeverReplacesAFile) {
    const fs::path wanted = dir_.path() / "타로_20190307_183000.png";
    // The plain name is free but _2 is already occupied. The first write therefore gets the plain
    // name, and the second must pass over both that and _2 to end at _3.
    const fs::path taken = dir_.write("타로_20190307_183000_2.png", "mine");
    EXPECT_EQ(engine::detail::write_new_file(wanted, "first", failure_), wanted) << failure_.text;
    EXPECT_EQ(engine::detail::write_new_file(wanted, "second", failure_),
              dir_.path() / "타로_20190307_183000_3.png")
        << failure_.text;
    EXPECT_EQ(test_support::read_file(wanted), "first");
    EXPECT_EQ(test_support::read_file(taken), "mine");
    EXPECT_EQ(test_support::read_file(dir_.path() / "타로_20190307_183000_3.png"), "second");
    // The three are the file placed here and the two written ones. A temporary file left by either
    // write would make it four.
    EXPECT_EQ(names_in(dir_.path()).size(), 3u) << "no temporary file is left";
}

TEST_F(NewFile, ALinkPlantedAtTheNameOrTheOldPartNameIsLeftAloneAndItsTargetUntouched) {
    const fs::path secret = dir_.write("secret", "keep me");
    const fs::path wanted = dir_.path() / "shot.png";
    fs::create_symlink(secret, wanted);
    fs::create_symlink(secret, dir_.path() / "shot.png.part");
    // An existence check that follows links would call shot_2.png free, since its target is
    // missing. Expecting shot_3.png shows that a name held by a link counts as taken, whatever the
    // link points to.
    fs::create_symlink(dir_.path() / "nowhere", dir_.path() / "shot_2.png");  // a dangling one
    EXPECT_EQ(engine::detail::write_new_file(wanted, "picture", failure_), dir_.path() / "shot_3.png")
        << failure_.text;
    EXPECT_EQ(test_support::read_file(secret), "keep me");
    // Reading the link itself proves that it is still there and still points at the same target.
    // Reading through it would not tell a link from a file that had replaced it.
    EXPECT_EQ(fs::read_symlink(wanted), secret);
    EXPECT_EQ(fs::read_symlink(dir_.path() / "shot.png.part"), secret);
    EXPECT_FALSE(fs::exists(dir_.path() / "nowhere")) << "a dangling link is not written through either";
    // symlink_status looks at the name itself, so a link leading to a regular file would not pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_.path() / "shot_3.png")));
    EXPECT_EQ(names_in(dir_.path()),
              (std::set<std::string>{"secret", "shot.png", "shot.png.part", "shot_2.png", "shot_3.png"}));
}

TEST_F(NewFile, WritersOfOneNameAtOnceEachGetAWholeFileOfTheirOwn) {
    constexpr int writers = 8;
    // The folder "pictures" does not exist yet, so the threads also compete to create it.
    const fs::path wanted = dir_.path() / "pictures" / "타로_20190307_183000.png";
    // Both result vectors have their full size before any thread starts. Each thread writes only
    // to its own index and nothing is resized meanwhile, so no lock is needed.
    std::vector<std::string> contents, saved(writers), errors(writers);
    // Each writer has its own letter, 'a' to 'h', repeated 200000 times. A file that is cut short
    // or mixes two writers then differs from every expected content.
    for (int i = 0; i < writers; ++i) contents.push_back(std::string(200000, static_cast<char>('a' + i)));
    std::vector<std::thread> threads;
    for (int i = 0; i < writers; ++i)
        threads.emplace_back([&, i] {
            // Each thread needs its own failure, because the fixture's failure_ would be written
            // by several threads at once.
            WriteFailure failure;
            if (auto file = engine::detail::write_new_file(wanted, contents[i], failure))
                saved[i] = file->string();
            errors[i] = failure.text;
        });
    // The results may be read only after every thread has been joined.
    for (std::thread& t : threads) t.join();
    std::set<std::string> distinct;
    for (int i = 0; i < writers; ++i) {
        ASSERT_FALSE(saved[i].empty()) << errors[i];
        distinct.insert(saved[i]);
        EXPECT_EQ(test_support::read_file(saved[i]), contents[i]) << saved[i];
    }
    // Two writers given the same path would shrink this set below eight, even if both calls
    // reported success.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(writers));
    EXPECT_EQ(names_in(wanted.parent_path()).size(), static_cast<std::size_t>(writers))
        << "nothing else is left";
}

TEST_F(NewFile, AFullDiskSaysThatNoSpaceIsLeft) {
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);  // every write: ENOSPC
    ASSERT_GE(fd, 0);
    // The descriptor is handed over with the call and the test does not close it afterwards. The
    // path passed beside it is the one quoted in the expected text.
    EXPECT_FALSE(engine::detail::write_and_close(fd, "/dev/full", std::string(4096, 'x'), failure_));
    EXPECT_EQ(failure_.fault, WriteFault::no_space);
    EXPECT_EQ(failure_.text, "cannot write \"/dev/full\": No space left on device");
}

TEST_F(NewFile, AFolderThatMayNotBeWrittenSaysSoAndLeavesNothing) {
    const fs::path folder = test_support::read_only_folder(dir_.path(), "read-only");
    {
        // Root may write to a folder whatever its permission bits say, so the write is made while
        // this object lives. The inner block ends its life before the results are checked.
        const test_support::AsOrdinaryUser ordinary;
        EXPECT_FALSE(engine::detail::write_new_file(folder / "shot.png", "picture", failure_));
    }
    EXPECT_EQ(failure_.fault, WriteFault::not_writable);
    // Only the start of the temporary name is compared: a dot, the wanted name and another dot.
    // What follows is left open, so the test does not depend on it.
    EXPECT_NE(failure_.text.find("cannot create a temporary file \"" + folder.string() + "/.shot.png."),
              std::string::npos)
        << failure_.text;
    EXPECT_NE(failure_.text.find(": Permission denied"), std::string::npos) << failure_.text;
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(NewFile, ReplacingANameReplacesALinkThereInsteadOfWritingThroughIt) {
    const fs::path secret = dir_.write("secret", "keep me");
    const fs::path shot = dir_.path() / "shot.png";
    fs::create_symlink(secret, shot);
    // Unlike write_new_file, this call keeps to the given name and returns only success or
    // failure. An occupied name leads to replacement, not to a numbered one.
    ASSERT_TRUE(engine::detail::replace_file(shot, "frame 1", failure_)) << failure_.text;
    EXPECT_FALSE(fs::is_symlink(shot));
    EXPECT_EQ(test_support::read_file(shot), "frame 1");
    EXPECT_EQ(test_support::read_file(secret), "keep me");
    ASSERT_TRUE(engine::detail::replace_file(shot, "frame 2", failure_)) << failure_.text;
    EXPECT_EQ(test_support::read_file(shot), "frame 2") << "a screenshot of the same name replaces the last";
    // The second replacement adds no numbered file, and neither call leaves a temporary one
    // behind.
    EXPECT_EQ(names_in(dir_.path()), (std::set<std::string>{"secret", "shot.png"}));
}

}  // namespace
