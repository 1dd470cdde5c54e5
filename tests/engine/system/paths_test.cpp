// The user's pictures folder, whether the data folder was given to the run, and where a program
// finds its assets by itself.
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/assets_folder.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // A value of nullopt removes the variable for the scope, which is different from setting it to
    // an empty text. Nested objects for one name must end in reverse order, as local variables do,
    // so that each restores what it found.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The text is copied because a later setenv may change or release the storage that getenv
        // points into.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after other code had set it anew.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object. The tests here pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set before. The destructor then removes it instead of
    // leaving an empty value.
    std::optional<std::string> old_;
};

// HOME is fixed for every test, so the expected paths do not depend on who runs them. The tests
// vary XDG_PICTURES_DIR and PATH on top of that.
class PicturesFolder : public ::testing::Test {
  protected:
    // A PATH whose only xdg-user-dir prints `answer` (none at all when nullopt).
    std::string path_with(const std::optional<std::string>& answer) {
        const fs::path bin = dir_.path() / "bin";
        fs::create_directories(bin);
        if (answer) {
            // The answer is pasted into a double-quoted shell string, so it must not contain
            // quotes, dollar signs or backticks. The script names its shell by absolute path
            // because PATH is replaced while it runs.
            const fs::path tool = dir_.write("bin/xdg-user-dir", "#!/bin/sh\necho \"" + *answer + "\"\n");
            // Without the execute permission the script could not be run as a program.
            fs::permissions(tool, fs::perms::owner_all);
        } else {
            // An earlier call in the same test may have written the tool. Removing a file that is
            // not there is no error.
            fs::remove(bin / "xdg-user-dir");
        }
        return bin.string() + ":/usr/bin/missing";
    }

    test_support::TempDir dir_;
    ScopedEnv home_{"HOME", "/home/reader"};
};

TEST_F(PicturesFolder, TheEnvironmentComesFirst) {
    // The tool answers with a folder that no expectation names, so a result taken from it instead
    // of the variable would show up.
    ScopedEnv path("PATH", path_with("/elsewhere"));
    {
        ScopedEnv xdg("XDG_PICTURES_DIR", "/srv/pictures");
        EXPECT_EQ(engine::user_pictures_dir(), fs::path("/srv/pictures"));
    }
    // The variable is set to the literal text $HOME, since no shell expands it here. The expected
    // result shows that the lookup replaces it with the value of HOME.
    ScopedEnv xdg("XDG_PICTURES_DIR", "$HOME/Bilder");
    EXPECT_EQ(engine::user_pictures_dir(), fs::path("/home/reader/Bilder"));
}

TEST_F(PicturesFolder, ARelativeFolderInTheEnvironmentIsIgnoredAsTheXdgRulesSay) {
    // The last entry begins with $HOME but has no slash after it, so it does not count as a path
    // below the home folder.
    for (const char* relative : {"Pictures", "./사진", "../elsewhere/pictures", "$HOMEPictures"}) {
        SCOPED_TRACE(relative);
        ScopedEnv xdg("XDG_PICTURES_DIR", relative);
        {
            ScopedEnv path("PATH", path_with("/home/reader/사진"));
            EXPECT_EQ(engine::user_pictures_dir(), fs::path("/home/reader/사진"));
        }
        // The inner block has already put the old PATH back. This call deletes the script, so with
        // the variable ignored and no tool to ask, the fallback below HOME remains.
        ScopedEnv path("PATH", path_with(std::nullopt));
        EXPECT_EQ(engine::user_pictures_dir(), fs::path("/home/reader/Pictures"));
    }
}

TEST_F(PicturesFolder, ThenTheFolderXdgUserDirNames) {
    ScopedEnv xdg("XDG_PICTURES_DIR", std::nullopt);
    {
        ScopedEnv path("PATH", path_with("/home/reader/사진"));
        EXPECT_EQ(engine::user_pictures_dir(), fs::path("/home/reader/사진"));
    }
    // An answer equal to the home folder itself is not taken as a pictures folder, and the result
    // is the same as without the tool.
    ScopedEnv path("PATH", path_with("/home/reader"));
    EXPECT_EQ(engine::user_pictures_dir(), fs::path("/home/reader/Pictures"))
        << "its answer when none is set";
}

TEST_F(PicturesFolder, ElsePicturesInTheHomeFolder) {
    ScopedEnv xdg("XDG_PICTURES_DIR", std::nullopt);
    ScopedEnv path("PATH", path_with(std::nullopt));
    EXPECT_EQ(engine::user_pictures_dir(), fs::path("/home/reader/Pictures"));
}

TEST(DataFolder, AFolderGivenToTheRunIsChosen) {
    // The data folder is state shared by the whole process. It is put back at the end so that
    // later tests do not use the temporary folder, which is removed with dir.
    const fs::path previous = engine::data_dir();
    test_support::TempDir dir;
    engine::set_data_dir(dir.path());
    EXPECT_TRUE(engine::data_dir_chosen());
    engine::set_data_dir(previous);
}

TEST(AssetsFolder, AProgramFindsTheInstallationsShareTarotElseTheBuildFoldersLink) {
    // Each row builds a small tree and names the program's folder in it. From usr/bin the
    // installed assets are at ../share/tarot, while a build folder has them in assets beside the
    // program. When both exist, the installed ones win.
    const struct {
        const char* name;
        const char* program_dir;           // under a fresh folder
        std::vector<const char*> folders;  // made there
        const char* found;                 // under it; nullptr: none found
    } cases[] = {
        {"installed", "usr/bin", {"usr/bin", "usr/share/tarot"}, "usr/share/tarot"},
        {"a build folder", "build/dev", {"build/dev/assets"}, "build/dev/assets"},
        {"installed before a link", "usr/bin", {"usr/bin/assets", "usr/share/tarot"}, "usr/share/tarot"},
        {"neither", "usr/bin", {"usr/bin", "usr/share/other"}, nullptr},
    };
    for (const auto& c : cases) {
        test_support::TempDir root;
        for (const char* folder : c.folders) fs::create_directories(root.path() / folder);
        const fs::path program_dir = root.path() / c.program_dir;
        if (c.found) {
            EXPECT_EQ(engine::detail::assets_dir_beside(program_dir), root.path() / c.found) << c.name;
            continue;
        }
        try {
            (void)engine::detail::assets_dir_beside(program_dir);
            // Reached only if the call returned, which would mean that it accepted a tree without
            // assets.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const engine::FileError& e) {
            const std::string what = e.what();
            // The message must name both places that were searched and the TAROT_ASSETS variable,
            // so that a user can see where to put the folder or how to point to it.
            EXPECT_NE(what.find((root.path() / "usr/share/tarot").string()), std::string::npos) << what;
            EXPECT_NE(what.find((program_dir / "assets").string()), std::string::npos) << what;
            EXPECT_NE(what.find("TAROT_ASSETS"), std::string::npos) << what;
        }
    }
}

}  // namespace
