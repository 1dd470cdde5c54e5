// The picture of a reading: its file name and folder, the tree it is drawn from (the face turned for
// a reversed card, the whole meaning fitted above the bottom margin), and the drawn picture, kept as
// tests/screenshots/share_*.png under the build folder for a person to look at.
#include "present/share_picture_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <memory>
#include <sstream>

#include "engine/host/engine.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/ordinary_user.h"
#include "support/png_file.h"
#include "support/scoped_data_dir.h"
#include "support/shipped_db.h"

namespace {

namespace fs = std::filesystem;
using test_support::pixel;
using test_support::Rgb;

// The longest meaning cell of the shipped database, without its quotes.
std::string longest_shipped_meaning() {
    // Each line of the table is a card, with its cells separated by tabs. Length is measured in
    // bytes, so Korean text counts several for each character.
    std::istringstream lines(test_support::shipped_db());
    std::string longest;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        std::getline(cells, line, '\t');  // the card
        for (std::string cell; std::getline(cells, cell, '\t');)
            if (cell.size() > longest.size()) longest = cell;
    }
    // Takes off the first and last byte, the quotes. At least one cell must have been found, as
    // substr throws when it starts past the end of an empty string.
    return longest.substr(1, longest.size() - 2);
}

class SharePicture : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "0", 0);  // as in the renderer tests: no Mesa worker threads at exit
        // In this notation the sign is reversed: "KST-9" is nine hours ahead of UTC. The file
        // name's date and time depend on it, and tzset makes the C library take the new value up.
        setenv("TZ", "KST-9", 1);
        tzset();
        // Remembered before the engine is made, since the engine's options replace the assets
        // folder; TearDown puts it back once the engine is gone.
        previous_assets_ = engine::assets_dir();
        engine_ = std::make_unique<engine::detail::HeadlessEngine>(engine::detail::HeadlessEngine::Options{
            .assets_dir = TAROT_SOURCE_ASSETS, .data_dir = data_.path()});
        // Needs the engine above, because the texture's path is relative to its assets folder.
        contents_ = {engine::load_texture("textures/cards/운명의 수레바퀴.png"),
                     true,
                     "운명의 수레바퀴",
                     "오늘의 운세",
                     "2019.3.7",
                     "바퀴는 멈추지 않고 돌아요.\n\n좋은 흐름이 다가와요."};
    }
    void TearDown() override {
        engine_.reset();
        engine::set_assets_dir(previous_assets_);
        unsetenv("TZ");
        tzset();
    }

    // The meaning label of a picture tree made of `contents`: its font size and its bottom edge.
    std::pair<int, float> fitted(const Share_picture_contents& contents) {
        engine::Object* root = pictures_.make_picture(contents);
        const auto* meaning = root->find_path("meaning")->get_component<engine::UILabel>();
        // A label's position is its top edge and y grows upwards, so the bottom is y minus the
        // height. Both values are read before the tree is destroyed.
        const std::pair<int, float> out{meaning->font_size,
                                        meaning->object().local_position().y - meaning->size().y};
        engine::destroy(root);
        return out;
    }

    engine::Texture drawn(const Share_picture_contents& contents, const std::string& name) {
        const fs::path file = fs::current_path() / "screenshots" / ("share_" + name + ".png");
        // A picture left by an earlier run would make write_picture choose a numbered name, and
        // the old file would then be the one read back.
        fs::remove(file);
        const engine::SavedPicture saved = pictures_.write_picture(contents, file);
        // An EXPECT, because an ASSERT cannot leave a function that returns a value. After a
        // failure an empty texture is returned, and the callers' checks of the width stop the
        // test.
        EXPECT_TRUE(saved) << saved.error;
        std::string error;
        auto image = test_support::read_png(file, error);
        EXPECT_TRUE(image) << error;
        return image ? std::move(*image) : engine::Texture{};
    }

    // Declared before the engine, which works in this folder, so the folder outlives it.
    test_support::ScopedDataDir data_;
    fs::path previous_assets_;
    std::unique_ptr<engine::detail::HeadlessEngine> engine_;
    Share_picture_contents contents_;
    Share_picture_manager pictures_;
};

TEST_F(SharePicture, GoesToTheDataFoldersPicturesUnderADatedFreeName) {
    const engine::TimePoint t = engine::from_file_time(131964246000000000);  // 2019-03-07 18:30 in UTC+9
    const fs::path file = Share_picture_manager::picture_file(t);
    EXPECT_EQ(file, data_.path() / "pictures" / "타로_20190307_183000.png");
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the name is taken before the
    // picture is written. The picture then gets "_2" and the existing file is left alone.
    std::ofstream(file) << "taken";
    const engine::SavedPicture saved = pictures_.write_picture(contents_, file);
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.file, data_.path() / "pictures" / "타로_20190307_183000_2.png");
    EXPECT_EQ(Share_picture_manager::saved_notice(saved, file), "사진을 '데이터 폴더/pictures'에 저장했어요");
}

TEST_F(SharePicture, TheNoticeSaysInWordsWhyAPictureWasNotSaved) {
    const fs::path folder = test_support::read_only_folder(data_.path(), "pictures");
    const fs::path file = folder / "타로_20190307_183000.png";
    // Drawn once first, so that the layout and textures are loaded: an ordinary user may not be able to
    // read the assets of a checkout in root's home.
    ASSERT_TRUE(pictures_.write_picture(contents_, data_.path() / "first.png").fault ==
                engine::PictureFault::none);
    engine::SavedPicture refused;
    {
        // Root may write into a read-only folder, so the refusal appears only under an ordinary
        // user. The block ends that state before the checks that follow.
        const test_support::AsOrdinaryUser ordinary;
        refused = pictures_.write_picture(contents_, file);
    }
    EXPECT_EQ(Share_picture_manager::saved_notice(refused, file),
              "사진을 저장하지 못했어요: '데이터 폴더/pictures'에는 쓸 수 없어요");
    struct Case {
        engine::PictureFault fault;
        std::string notice;
    };
    // Holds a path and a system message, neither of which may reach the notice; the expected texts
    // below are built from the kind of fault and the folder's title.
    const std::string error =
        "cannot save the picture " + file.string() + ": cannot write \"...\": Input/output error";
    // Only the lack of space names the folder here; the other two faults share the short text.
    for (const Case& c : {Case{engine::PictureFault::no_space,
                               "사진을 저장하지 못했어요: '데이터 폴더/pictures'에 저장 공간이 부족해요"},
                          Case{engine::PictureFault::other, "사진을 저장하지 못했어요"},
                          Case{engine::PictureFault::no_drawing, "사진을 저장하지 못했어요"}})
        EXPECT_EQ(Share_picture_manager::saved_notice({{}, c.fault, error}, file), c.notice);
}

TEST_F(SharePicture, TheTreeTurnsAReversedFaceAndStaysOffTheScreen) {
    Share_picture_contents reversed = contents_;
    reversed.is_forward = false;
    reversed.card_title += " (역방향)";
    engine::Object* root = pictures_.make_picture(reversed);
    // The tree is made inactive, which keeps it out of the screen's draw list while it exists in
    // the scene.
    EXPECT_FALSE(root->active_self());
    EXPECT_TRUE(engine::ui_draw_list().empty());
    // A half turn about z puts the face upside down; only the face is checked for it, and the
    // titles are told apart by their text.
    EXPECT_EQ(root->find_path("card/face")->local_euler().z, 180);
    EXPECT_EQ(root->find_path("card_title")->get_component<engine::UILabel>()->text,
              "운명의 수레바퀴 (역방향)");
    EXPECT_EQ(root->find_path("category")->get_component<engine::UILabel>()->text,
              "오늘의 운세  ·  2019.3.7");
    engine::destroy(root);
}

TEST_F(SharePicture, AnyMeaningFitsWholeAboveTheBottomMarginSmallerWhenLonger) {
    const auto [short_size, short_bottom] = fitted(contents_);
    EXPECT_EQ(short_size, 30) << "a short meaning keeps the template's size";
    Share_picture_contents longest = contents_;
    longest.meaning = longest_shipped_meaning();
    const auto [longest_size, longest_bottom] = fitted(longest);
    EXPECT_GE(longest_size, Share_picture_manager::smallest_readable_size);
    // The lowest place the text may reach, in UI units with 0 in the middle. The picture's 1920
    // pixels are 1280 units, so the edge is at -640 and 30 units stay free.
    EXPECT_GE(longest_bottom, -610);
    Share_picture_contents huge = contents_;
    // Eight more copies of the longest text go far beyond what the readable size can hold, which
    // forces the font below that size.
    for (int i = 0; i < 8; ++i) huge.meaning += "\n\n" + longest.meaning;
    const auto [huge_size, huge_bottom] = fitted(huge);
    EXPECT_LT(huge_size, Share_picture_manager::smallest_readable_size) << "smaller still, but never cut";
    EXPECT_GE(huge_bottom, -610);
}

// The box behind the meaning keeps its top under the divider and ends the same margin under the
// last line, short meaning or long.
TEST_F(SharePicture, TheTextsBoxEndsJustUnderItsLastLine) {
    Share_picture_contents longest = contents_;
    longest.meaning = longest_shipped_meaning();
    // Zero stands for no earlier picture, so the comparison of the tops starts with the second
    // one.
    float top = 0;
    for (const Share_picture_contents& c : {contents_, longest}) {
        engine::Object* root = pictures_.make_picture(c);
        const auto* meaning = root->find_path("meaning")->get_component<engine::UILabel>();
        const auto* box = root->find_path("dim")->get_component<engine::UITexture>();
        // The box is placed by its centre, hence half the height each way, while the label below
        // is placed by its top.
        const float box_top = box->object().local_position().y + box->height / 2;
        const float box_bottom = box->object().local_position().y - box->height / 2;
        const float text_bottom = meaning->object().local_position().y - meaning->size().y;
        // The box ends 20 units below the text. The tolerance is small enough to show that the box
        // follows the real height of the text.
        EXPECT_NEAR(text_bottom - box_bottom, 20, 0.01) << c.meaning.size();
        EXPECT_GT(box_top, meaning->object().local_position().y) << "above the first line";
        // The top is the same for both texts, so a longer meaning makes the box grow downwards
        // only.
        if (top != 0) EXPECT_EQ(box_top, top) << "the same top";
        top = box_top;
        engine::destroy(root);
    }
}

TEST_F(SharePicture, NamesItsFolderAsAReaderKnowsIt) {
    // The title drops the file's name and puts a familiar word in place of the base folder;
    // folders below it, such as "Tarot", stay.
    EXPECT_EQ(Share_picture_manager::folder_title(Share_picture_manager::picture_file(engine::utc_now())),
              "데이터 폴더/pictures");
    EXPECT_EQ(Share_picture_manager::folder_title(engine::user_pictures_dir() / "Tarot" / "타로_1.png"),
              "사진/Tarot");
}

TEST_F(SharePicture, IsDrawnAt1080x1920WithTheFaceTurnedForAReversedCard) {
    const engine::Texture upright = drawn(contents_, "upright_short");
    ASSERT_EQ(upright.width, 1080);
    ASSERT_EQ(upright.height, 1920);
    Share_picture_contents reversed = contents_;
    reversed.is_forward = false;
    reversed.card_title += " (역방향)";
    reversed.meaning = longest_shipped_meaning();
    const engine::Texture turned = drawn(reversed, "reversed_longest");
    ASSERT_EQ(turned.width, 1080);
    // The face's centre is at UI (0, 228): pixel (540, 618). Points mirrored through it swap.
    int same = 0, compared = 0;
    // 13 rows of 7 points, 91 in all, kept to the area around the face. The two meanings differ,
    // so text areas could not be compared.
    for (int dy = -300; dy <= 300; dy += 50)
        for (int dx = -150; dx <= 150; dx += 50) {
            // UI units are 1.5 pixels: 540 is half the width, and 960 - 228 * 1.5 = 618. A half
            // turn takes the offset (dx, dy) to (-dx, -dy), so these two points show the same spot
            // of the card.
            const Rgb a = pixel(upright, 540 + dx, 618 + dy), b = pixel(turned, 540 - dx, 618 - dy);
            // A pair matches when its three channel differences add up to less than 40, which
            // leaves room for slight differences in drawing.
            same += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40;
            ++compared;
        }
    // At least 73 of the 91 pairs must match, since 91 * 8 / 10 is 72 in whole numbers.
    EXPECT_GT(same, compared * 8 / 10);
    // Two evenly dark pictures would pass the mirrored comparison as well, so the middle must also
    // be bright enough to show that a face was drawn.
    const Rgb face_middle = pixel(upright, 540, 618);
    EXPECT_GT(face_middle.r + face_middle.g + face_middle.b, 60) << "the face covers the night there";
}

TEST_F(SharePicture, TheClipboardTextHasTheTitleCategoryAndMeaning) {
    // Title and category take a line each, then a blank line, then the meaning with its own line
    // breaks kept. The date is left out.
    EXPECT_EQ(Share_picture_manager::clipboard_text(contents_),
              "운명의 수레바퀴\n오늘의 운세\n\n바퀴는 멈추지 않고 돌아요.\n\n좋은 흐름이 다가와요.");
}

}  // namespace
