/*
 * Checks how labels are measured, wrapped and drawn. A label's size comes from its text, font size
 * and maximum width in UI units, and ui_render_label turns the same label into an RGBA image at a
 * given number of pixels per unit. Most tests compare labels with each other instead of with fixed
 * numbers, so they do not depend on the exact metrics of the font. No scene is loaded; the labels
 * are created directly in a headless engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/host/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

class LabelTest : public ::testing::Test {
  protected:
    // Adds a new object on every call, so labels made earlier in a test keep their own text and
    // settings. A `max_width` of 0 means no limit.
    UILabel& label(std::string text, int font_size = 32, float max_width = 0) {
        auto* l = create_object("label")->add_component<UILabel>();
        l->text = std::move(text);
        l->font_size = font_size;
        l->max_width = max_width;
        return *l;
    }
    // The height of one line at the default font size of 32; comparable only with labels of that
    // size.
    Vec2 one_line() { return label("가").size(); }

    detail::HeadlessEngine engine_{{}};
};

TEST_F(LabelTest, KoreanTextAndTheHeartsMeasureOnOneLine) {
    for (const char* text : {"데이터 없음 !", "♥", "♡", " (역방향)"}) {
        const Vec2 size = label(text).size();
        EXPECT_GT(size.x, 0) << text;
        // Hearts, spaces and brackets may not make a line taller or lower than a Korean character
        // does.
        EXPECT_EQ(size.y, one_line().y) << text;
    }
    EXPECT_GT(label("좋아요 히스토리").size().x, label("좋아요").size().x);
}

TEST_F(LabelTest, TheTwoHeartsAreDrawnWithTheirOwnGlyphs) {
    const TextureRef full = ui_render_label(label("♥"), 1);
    const TextureRef empty = ui_render_label(label("♡"), 1);
    ASSERT_TRUE(full && empty);
    EXPECT_NE(full->rgba, empty->rgba);  // a missing glyph would draw the same box twice
    const auto coverage = [](const Texture& t) {
        long sum = 0;
        // Pixels are four bytes, red, green, blue and alpha, so the alpha values stand at 3, 7, 11
        // and so on.
        for (std::size_t i = 3; i < t.rgba.size(); i += 4) sum += t.rgba[i];
        return sum;
    };
    EXPECT_GT(coverage(*full), coverage(*empty));  // the filled heart covers more
}

TEST_F(LabelTest, LongTextWrapsAtTheMaximumWidth) {
    const std::string text = "카드를 한 장 고르면 오늘의 운세를 알려 드립니다. 마음을 편하게 가지세요.";
    const Vec2 single = label(text).size();
    const Vec2 wrapped = label(text, 32, 200).size();
    EXPECT_GT(single.x, 200);
    // A label that wraps is exactly as wide as its maximum, whatever the length of its longest
    // line.
    EXPECT_EQ(wrapped.x, 200);
    EXPECT_GE(wrapped.y, 3 * one_line().y);
}

TEST_F(LabelTest, KoreanWithoutSpacesWrapsBetweenCharacters) {
    // There is no space to break at, so a line may also end between two characters of a word.
    const Vec2 wrapped = label("가나다라마바사아자차카타파하", 32, 100).size();
    EXPECT_EQ(wrapped.x, 100);
    EXPECT_GE(wrapped.y, 3 * one_line().y);
}

TEST_F(LabelTest, LineBreaksAddLinesAndCarriageReturnsAreNotDrawn) {
    const Vec2 two = label("제목\n내용").size();
    EXPECT_GT(two.y, one_line().y);
    // The empty line between the two words counts towards the height, and a carriage return adds
    // neither a line nor width.
    EXPECT_EQ(label("제목\r\n\r\n내용").size(), label("제목\n\n내용").size());
    EXPECT_EQ(label("a\rb").size(), label("ab").size());
}

TEST_F(LabelTest, TextThatFitsKeepsItsOwnWidth) {
    EXPECT_EQ(label("짧은", 32, 500).size(), label("짧은").size());
}

TEST_F(LabelTest, TheSizeFollowsTheFontSizeAndTheText) {
    UILabel& l = label("카드");
    const Vec2 small = l.size();
    l.font_size = 64;
    // The size follows the fields as they are now, without any call to refresh it. Twice the font
    // size should give about twice the height; 1.8 leaves room for rounding in the font's metrics.
    EXPECT_GT(l.size().y, small.y * 1.8f);
    l.text.clear();
    // An empty text has no height either, not that of one empty line.
    EXPECT_EQ(l.size(), (Vec2{0, 0}));
}

TEST_F(LabelTest, AFontThatCannotBeOpenedFallsBackToNanumGothicAndSaysWhy) {
    const test_support::TempDir dir;
    // An empty reason is found in any string, so for the garbage file only the first part of the
    // message is checked.
    const struct {
        std::string path, reason;
    } cases[] = {
        {"/nonexistent/font.ttf", "No such file or directory"},
        {dir.write("empty.ttf", "").string(), "not a file with contents"},
        {dir.write("garbage.ttf", std::string(5000, 'x')).string(), ""},  // SDL_ttf gives the reason
        {dir.path().string(), "not a file with contents"},                // a folder
    };
    std::vector<std::string> lines;
    set_log_sink([&](std::string_view l) { lines.emplace_back(l); });
    for (const auto& c : cases) {
        lines.clear();
        UILabel& l = label("카드");
        const Vec2 normal = l.size();
        l.font = std::make_shared<Font>();
        // The path is set after the font is attached, so the file is first opened by the size()
        // call below. That call has to log exactly one line and still measure with the fallback
        // font.
        l.font->path = c.path;
        EXPECT_EQ(l.size(), normal) << c.path;
        ASSERT_EQ(lines.size(), 1u) << c.path;
        EXPECT_NE(lines[0].find("cannot open font \"" + c.path + "\": "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
    set_log_sink(nullptr);
}

TEST_F(LabelTest, TheRenderedImageHasTheLabelsSizeInScreenPixels) {
    UILabel& l = label("결과를 보여줘", 30);
    const Vec2 size = l.size();
    const TextureRef image = ui_render_label(l, 1.5f);
    ASSERT_TRUE(image);
    // Glyph widths do not scale exactly, so the image may differ from 1.5 times the measured size
    // by a tenth of that size.
    EXPECT_NEAR(image->width, size.x * 1.5f, size.x * 0.1f);
    EXPECT_NEAR(image->height, size.y * 1.5f, size.y * 0.1f);
    EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
    EXPECT_TRUE(std::any_of(image->rgba.begin(), image->rgba.end(), [](std::uint8_t v) { return v > 0; }));
    // An empty label gives no image at all rather than one of 0 by 0 pixels.
    EXPECT_EQ(ui_render_label(label(""), 1), nullptr);
}

TEST_F(LabelTest, ALabelComesOutTheSameWhateverSizeOfItsFontWasUsedBefore) {
    // One open font serves every size of its file: what is drawn at one size must not depend on
    // the sizes drawn before it.
    UILabel& l = label("결과를 보여줘 ♥", 30);
    const TextureRef first = ui_render_label(l, 1.0f);
    ASSERT_TRUE(first);
    // The sizes go below and above 30 and include 30 itself, which at 1.3 pixels a unit is drawn
    // 39 pixels large.
    for (const int other : {12, 64, 30, 47}) ASSERT_TRUE(ui_render_label(label("다른 크기 ♡", other), 1.3f));
    const TextureRef again = ui_render_label(l, 1.0f);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width, first->width);
    EXPECT_EQ(again->height, first->height);
    EXPECT_TRUE(again->rgba == first->rgba);
    EXPECT_EQ(label("결과를 보여줘 ♥", 30).size(), l.size());
}

TEST_F(LabelTest, AWrappedLabelBreaksAtTheSamePlacesAtEveryPixelSize) {
    // Line breaks decided at each pixel size apart come out differently (glyph widths do not
    // scale exactly), which made the drawn text taller than its measured box.
    const std::string text =
        "서로의 다른 점을 자연스럽게 맞춰 가는 조화로운 흐름이에요. 누가 이기고 지는 게 아니라, 서로의 "
        "방식을 조금씩 "
        "섞어 둘만의 새로운 균형을 만들어 가고 있어요. 다툼이 있었다면 화해와 회복의 기운이 함께하니 먼저 "
        "부드럽게 "
        "손을 내밀어 보세요. 함께하는 일상의 리듬을 맞추는 것만으로도 관계가 한결 편안해져요.";
    for (const int font_size : {24, 28, 35, 42}) {
        UILabel& l = label(text, font_size, 540);
        // The number of lines, found by dividing the label's height by that of a single line at
        // the same font size.
        const float lines = l.size().y / label("가", font_size).size().y;
        for (const float pixels_per_unit : {0.5f, 0.75f, 1.0f, 1.5f, 1.83f}) {
            const TextureRef image = ui_render_label(l, pixels_per_unit);
            ASSERT_TRUE(image);
            // Never taller than the box (a scroll area would cut the last line), nor a line shorter.
            const float box = l.size().y * pixels_per_unit;
            EXPECT_LE(image->height, std::ceil(box) + 1)
                << font_size << " at " << pixels_per_unit << " pixels a unit";
            // box / lines is the height of one line in pixels. With a box of 200 pixels and 5
            // lines, the image has to be taller than 160 and at most 201.
            EXPECT_GT(image->height, box - box / lines)
                << font_size << " at " << pixels_per_unit << " pixels a unit";
            // A line may come out a few pixels wider than at the label's own size.
            EXPECT_NEAR(image->width, 540 * pixels_per_unit, 0.02f * 540 * pixels_per_unit + 1)
                << font_size << " at " << pixels_per_unit;
        }
    }
}

TEST_F(LabelTest, ALineBreaksAfterItsLastSpaceThatFits) {
    // "가나 다라" at a width that holds "가나 다" breaks at the space, not inside the word.
    const float two = label("가나", 32).size().x;
    const float whole = label("가나 다라", 32).size().x;
    // Wide enough for the first word but not for the whole text, so one break is needed. With
    // widths of 60 and 140, for example, the limit would be 100.
    UILabel& l = label("가나 다라", 32, (two + whole) / 2);
    EXPECT_EQ(l.size().y, label("가나\n다라", 32).size().y);
}

}  // namespace
}  // namespace engine
