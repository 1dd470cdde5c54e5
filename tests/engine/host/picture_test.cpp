// Pictures of a UI tree (platform/picture.h): drawn without any backend through the offscreen GL
// context, and with SDL's offscreen driver through its renderer, to the same pixels; kept apart
// from the screen; saved whole under a name of their own, never through a planted link; a failure
// says what failed and why.
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>

#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/png.h"
#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/ordinary_user.h"
#include "support/png_file.h"
#include "support/scoped_data_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::pixel;
using test_support::Rgb;

// Each test gets a fresh engine, a temporary data folder and the same small tree. No backend is
// installed at the start, so a test that wants the window's renderer makes one and sets it itself.
class Picture : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "0", 0);  // as in the renderer tests: no Mesa worker threads at exit
        // Comes before make_tree(), which creates its objects in this engine.
        engine_ = std::make_unique<engine::detail::HeadlessEngine>(
            engine::detail::HeadlessEngine::Options{.data_dir = data_.path()});
        make_tree();
    }
    void TearDown() override {
        // The engine lets go of the raw backend pointer first; only then are the engine and the
        // backend destroyed. Tests without a backend take the same path.
        engine::detail::set_backend(nullptr);
        engine_.reset();
        backend_.reset();
    }

    // An inactive picture root: red on the left half, a gold label at the top, and a blue cover over
    // everything on an inactive child, which must not show.
    void make_tree() {
        root_ = engine::create_object("picture");
        root_->add_component<engine::UIRoot>();
        auto* left = engine::create_object("left", root_)->add_component<engine::UITexture>();
        // Positions are centres measured from the middle of a 720 x 1280 area: at x = -180 a width
        // of 360 spans -360 to 0, the left half.
        left->object().set_local_position({-180, 0, 0});
        left->width = 360;
        left->height = 1280;
        left->color = {1, 0, 0, 1};
        auto* label = engine::create_object("title", root_)->add_component<engine::UILabel>();
        // The top edge is at y = 640, so the label's centre lies 80 units below it, which is 120
        // pixels down in a picture 1920 high.
        label->object().set_local_position({0, 560, 0});
        label->text = "타로 TAROT";
        label->font_size = 60;
        label->color = {0.98f, 0.92f, 0.73f, 1};
        label->depth = 1;
        engine::Object* hidden = engine::create_object("hidden", root_);
        auto* cover = hidden->add_component<engine::UITexture>();
        cover->width = 720;
        cover->height = 1280;
        cover->color = {0, 0, 1, 1};
        // Above the label's depth of 1, so if the inactive child were drawn by mistake, blue would
        // hide everything else.
        cover->depth = 5;
        hidden->set_active(false);
        // Keeps the tree out of the screen's draw list. render_picture draws this root all the
        // same, yet has to respect the inactive flag of a child.
        root_->set_active(false);
    }

    // Draws at 1080 x 1920, 1.5 pixels a unit, and reads the file back. It expects the very name
    // it asked for, so each call in a test needs a name not yet taken. On a failed read it returns
    // an empty texture, which the callers' size checks then catch.
    engine::Texture draw(const std::string& name) {
        const fs::path file = data_.path() / name;
        const engine::SavedPicture saved = engine::render_picture(*root_, 1080, 1920, file);
        EXPECT_TRUE(saved) << saved.error;
        EXPECT_EQ(saved.file, file);
        std::string error;
        auto image = engine::detail::read_png(file, error);
        EXPECT_TRUE(image) << error;
        return image ? std::move(*image) : engine::Texture{};
    }

    test_support::ScopedDataDir data_;
    std::unique_ptr<engine::detail::HeadlessEngine> engine_;
    std::unique_ptr<engine::detail::Backend> backend_;
    engine::Object* root_ = nullptr;
};

TEST_F(Picture, WithoutABackendTheOffscreenContextDrawsTheTreeOnly) {
    EXPECT_TRUE(engine::ui_draw_list().empty()) << "the picture's tree stays off the screen";
    const engine::Texture image = draw("headless.png");
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    EXPECT_EQ(pixel(image, 270, 960), (Rgb{255, 0, 0}));
    // A quarter in from the right edge, where no active widget lies: black is the bare ground, and
    // blue would mean that the hidden cover was drawn.
    EXPECT_EQ(pixel(image, 810, 960), (Rgb{0, 0, 0}));
    int gold = 0;
    for (int x = 300; x < 780; ++x)
        for (int y = 90; y < 190; ++y) gold += pixel(image, x, y).r > 200 && pixel(image, x, y).b < 230;
    EXPECT_GT(gold, 300) << "the label is drawn at 1.5 pixels a unit near the top";
    EXPECT_FALSE(fs::exists(data_.path() / "headless.png.part"));
}

TEST_F(Picture, AWindowsRendererDrawsTheSamePixels) {
    // Has to be drawn before set_backend() below, while there is still no backend, or both
    // pictures would come from the same renderer.
    const engine::Texture alone = draw("alone.png");
    backend_ = engine::detail::make_sdl_backend();
    std::string error;
    ASSERT_TRUE(backend_->init({"picture test", 540, 960, true}, error)) << error;
    engine::detail::set_backend(backend_.get());
    const engine::Texture windowed = draw("windowed.png");
    // The window is 540 wide, so a width of 1080 shows that the picture's size does not follow the
    // window's.
    ASSERT_EQ(windowed.width, 1080);
    // Compares whole buffers, so a rounding difference of one in a single channel is enough to
    // fail.
    EXPECT_TRUE(alone.rgba == windowed.rgba);
    backend_->present();  // the screen still draws after a picture
}

TEST_F(Picture, AnExistingFileStaysAndThePictureTakesTheNextFreeName) {
    const fs::path taken = data_.path() / "taken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // picture is saved.
    std::ofstream(taken) << "mine";
    const engine::SavedPicture saved = engine::render_picture(*root_, 1080, 1920, taken);
    ASSERT_TRUE(saved) << saved.error;
    // The number goes before the extension, so the file still ends in .png.
    EXPECT_EQ(saved.file, data_.path() / "taken_2.png");
    std::string kept, error;
    std::ifstream(taken) >> kept;
    EXPECT_EQ(kept, "mine");
    EXPECT_TRUE(engine::detail::read_png(saved.file, error)) << error;
}

TEST_F(Picture, ALinkPlantedAtThePartNameIsLeftAloneAndItsTargetUntouched) {
    const fs::path target = data_.path() / "target.txt";
    std::ofstream(target) << "keep me";
    const fs::path file = data_.path() / "타로_20190307_183000.png";
    // Sits at the picture's name plus ".part". A writer that simply opened that name would follow
    // the link and overwrite the target.
    fs::create_symlink(target, data_.path() / "타로_20190307_183000.png.part");
    const engine::SavedPicture saved = engine::render_picture(*root_, 1080, 1920, file);
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.file, file);
    std::string kept;
    std::ifstream in(target);
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
    // The link itself also has to survive, neither removed nor replaced by a file.
    EXPECT_EQ(fs::read_symlink(data_.path() / "타로_20190307_183000.png.part"), target);
}

TEST_F(Picture, AFolderThatMayNotBeWrittenOrCannotBeMadeSaysWhatFailedAndWhy) {
    (void)draw("first.png");  // the drawing context opens as the tests' own user
    const fs::path folder = test_support::read_only_folder(data_.path(), "read-only");
    engine::SavedPicture saved;
    {
        // Root is not held back by permission bits, so the save runs as an ordinary user. The
        // inner block limits that to this one call, and `saved` is declared outside it to be
        // checked afterwards.
        const test_support::AsOrdinaryUser ordinary;
        saved = engine::render_picture(*root_, 1080, 1920, folder / "x.png");
    }
    EXPECT_EQ(saved.fault, engine::PictureFault::not_writable);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // temporary name goes on after ".x.png." with a part the test does not fix.
    EXPECT_EQ(saved.error.rfind("cannot save the picture " + (folder / "x.png").string() +
                                    ": cannot create a temporary file \"" + folder.string() + "/.x.png.",
                                0),
              0u)
        << saved.error;
    EXPECT_NE(saved.error.find(": Permission denied"), std::string::npos) << saved.error;
    EXPECT_TRUE(fs::is_empty(folder));

    std::ofstream(data_.path() / "plain") << "a file";
    // "plain" is a regular file, so no folder can be made beneath it. That is reported as `other`,
    // since permissions are not the cause.
    saved = engine::render_picture(*root_, 1080, 1920, data_.path() / "plain" / "sub" / "x.png");
    EXPECT_EQ(saved.fault, engine::PictureFault::other);
    EXPECT_NE(saved.error.find("cannot make the folder"), std::string::npos) << saved.error;
    EXPECT_NE(saved.error.find("Not a directory"), std::string::npos) << saved.error;
}

}  // namespace
