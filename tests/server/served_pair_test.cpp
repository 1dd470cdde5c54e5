// The folder of the card server's two served files: taking over a folder of plain files, replacing
// both files at once, and tidying what interrupted writes left.
#include "server/served_pair.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/programs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using card_server::PairFolder;
using test_support::read_file;

// Drives PairFolder on a folder on disk and checks what it leaves there. Each served name is a
// link through `.current` to a file in a `.pair.` folder, so pointing `.current` at another pair
// changes both files together. Each test calls open() before it uploads or checks what is served;
// open() takes over plain files and clears leftovers, stage() starts a new pair and commit() makes
// it the current one.
constexpr const char* data_name = "tarot_infos.txt";
constexpr const char* timestamp_name = "tarot_infos_updated_time.txt";

class PairFolderTest : public testing::Test {
  protected:
    // The members are built before this body runs, so `pairs_` is constructed while its folder
    // does not exist yet. The folder has to be there before a test writes files into it or calls
    // open().
    PairFolderTest() { fs::create_directories(folder()); }

    [[nodiscard]] fs::path folder() const { return root_.path() / "zendri"; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder() / name, std::ios::binary) << bytes;
    }
    // Hands the data over in two pieces, so that append_data has to join them: "QUJD" goes in as
    // "QU" and then "JD". The pair is served only from commit() on.
    void upload(const std::string& data, const std::string& timestamp) {
        card_server::StagedPair staged = pairs_.stage();
        staged.append_data(data.substr(0, data.size() / 2));
        staged.append_data(data.substr(data.size() / 2));
        staged.commit(timestamp);
    }
    // Both served names lead, through their links, to these contents.
    void expect_served(const std::string& data, const std::string& timestamp) const {
        EXPECT_EQ(read_file(folder() / data_name), data);
        EXPECT_EQ(read_file(folder() / timestamp_name), timestamp);
        for (const char* name : {data_name, timestamp_name}) {
            EXPECT_TRUE(fs::is_symlink(folder() / name)) << name;
            // read_symlink gives the target as stored, without following it. It must be the
            // relative path through `.current`: a link straight to a pair folder would keep
            // serving the old file after the next commit.
            EXPECT_EQ(fs::read_symlink(folder() / name), fs::path(".current") / name);
        }
    }
    // The names come in the order the directory yields them, which is unspecified, so a test that
    // expects two particular folders sorts both lists first.
    [[nodiscard]] std::vector<std::string> pair_folders() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder()))
            if (entry.path().filename().string().rfind(".pair.", 0) == 0)
                out.push_back(entry.path().filename());
        return out;
    }
    // The bare name of the pair folder being served, comparable with the entries of
    // pair_folders(). It throws when `.current` is missing, so call it only after open().
    [[nodiscard]] std::string current() const { return fs::read_symlink(folder() / ".current").string(); }

    // `root_` must stay declared before `pairs_`, whose initializer reads it through folder().
    test_support::TempDir root_;
    PairFolder pairs_{folder(), data_name, timestamp_name};
};

TEST_F(PairFolderTest, AFolderOfPlainFilesIsTakenOverWithTheirContents) {
    write(data_name, "QUJD");
    write(timestamp_name, "1700000000");
    const PairFolder::Tidied tidied = pairs_.open();
    EXPECT_TRUE(tidied.took_over_files);
    expect_served("QUJD", "1700000000");
    // Exactly one pair may remain, and it must be the one `.current` names.
    EXPECT_EQ(pair_folders(), std::vector<std::string>{current()});
}

TEST_F(PairFolderTest, AMissingFileStaysMissing) {
    write(data_name, "QUJD");
    EXPECT_TRUE(pairs_.open().took_over_files);
    EXPECT_EQ(read_file(folder() / data_name), "QUJD");
    // exists() follows the link and is false for one that leads nowhere, while is_symlink() looks
    // at the link itself. Together the two checks say that the name is linked already but has no
    // file behind it.
    EXPECT_FALSE(fs::exists(folder() / timestamp_name));
    EXPECT_TRUE(fs::is_symlink(folder() / timestamp_name));
}

TEST_F(PairFolderTest, AnEmptyFolderServesNothingUntilTheFirstCommit) {
    EXPECT_FALSE(pairs_.open().took_over_files);
    EXPECT_FALSE(fs::exists(folder() / data_name));
    EXPECT_FALSE(fs::exists(folder() / timestamp_name));
    upload("QUJD", "1");
    expect_served("QUJD", "1");
}

// The state a kill leaves halfway through a take-over: the pair made and current, the data name
// turned into its link, the timestamp name still the plain file.
TEST_F(PairFolderTest, ATakeOverCutShortIsFinishedByTheNextOpen) {
    fs::create_directory(folder() / ".pair.Ab12Cd");
    std::ofstream(folder() / ".pair.Ab12Cd" / data_name) << "QUJD";
    std::ofstream(folder() / ".pair.Ab12Cd" / timestamp_name) << "17";
    fs::create_symlink(".pair.Ab12Cd", folder() / ".current");
    fs::create_symlink(fs::path(".current") / data_name, folder() / data_name);
    write(timestamp_name, "17");
    pairs_.open();
    expect_served("QUJD", "17");
    // Which pair survives is left open: the one made by hand above or a new one, as long as it is
    // the only one and is current.
    EXPECT_EQ(pair_folders(), std::vector<std::string>{current()});
}

TEST_F(PairFolderTest, ACommitReplacesBothFilesAndKeepsOnlyThePairBefore) {
    pairs_.open();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("upload " + std::to_string(i));
        // Has to be read before the upload, because the commit moves `.current`. In the first
        // round this is the empty pair that open() made.
        const std::string before = current();
        upload(std::string(1000 * i, 'A'), std::to_string(i));
        expect_served(std::string(1000 * i, 'A'), std::to_string(i));
        std::vector<std::string> pairs = pair_folders();
        std::sort(pairs.begin(), pairs.end());
        // Two folders, no more: by the third round the pair of the first upload must be gone.
        std::vector<std::string> expected{before, current()};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pairs, expected);
    }
    // Readable by a static web server running as another user.
    struct stat status {};
    // stat() follows the links, so this is the mode of the file inside the pair folder. The mask
    // drops the file type bits.
    ASSERT_EQ(::stat((folder() / data_name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat((folder() / current()).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
}

TEST_F(PairFolderTest, AStagedPairNeverCommittedLeavesNothingAndChangesNothing) {
    pairs_.open();
    upload("QUJD", "1");
    const std::vector<std::string> pairs = pair_folders();
    {
        // The staged pair lives only in this block; leaving it without commit() must remove its
        // folder.
        card_server::StagedPair staged = pairs_.stage();
        staged.append_data("REVG");
        // Shows that there was a file on disk to remove, so the check after the block means
        // something.
        EXPECT_TRUE(fs::exists(staged.data_path()));
    }
    EXPECT_EQ(pair_folders(), pairs);
    expect_served("QUJD", "1");
}

TEST_F(PairFolderTest, OpenRemovesWhatInterruptedWritesLeftAndKeepsOtherFiles) {
    pairs_.open();
    upload("QUJD", "1");  // the empty pair of the first open stays as the one before
    fs::create_directory(folder() / ".pair.zzzzzz");
    std::ofstream(folder() / ".pair.zzzzzz" / data_name) << "half";
    fs::create_symlink(".pair.zzzzzz", folder() / ".current.next");
    fs::create_symlink(fs::path(".current") / data_name, folder() / ".tarot_infos.txt.link");
    write(".tarot_infos.txt.Ab12Cd", "what older versions left");
    // Near misses that must survive: an ending of three letters and one of seven, where the
    // temporary name above has six, and a name that has nothing to do with the served files.
    const std::vector<std::string> kept = {".tarot_infos.txt.bak", ".tarot_infos.txt.Ab12Cd7", "notes.txt"};
    for (const std::string& name : kept) write(name, "x");

    const PairFolder::Tidied tidied = pairs_.open();
    EXPECT_FALSE(tidied.took_over_files);
    // The three are `.current.next`, `.tarot_infos.txt.link` and `.tarot_infos.txt.Ab12Cd`. The
    // two old pairs are `.pair.zzzzzz` and the empty one of the first open, so a reopened folder
    // does not keep the pair before.
    EXPECT_EQ(tidied.temporaries, 3u);
    EXPECT_EQ(tidied.old_pairs, 2u);
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder() / name)) << name;
    EXPECT_EQ(pair_folders(), std::vector<std::string>{current()});
    expect_served("QUJD", "1");
}

}  // namespace
