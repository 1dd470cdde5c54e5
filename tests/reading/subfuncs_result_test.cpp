// The result screen's helpers: the display form of a meaning (its cases are those of
// tests/data/meaning_text_test.cpp) and the meaning label's touch area: a tap on the text it shows.
#include "reading/subfuncs_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "reading/reading_screen.h"

namespace reading_test {
namespace {

// The outer spaces and the enclosing pair of quotes go, the inner quotes become single ones, and
// both the one line feed and the run of three turn into one empty line.
TEST(ArrangeMeaning, TheWorkedExampleBecomesThreeParagraphsWithSingleQuotes) {
    const std::string in = "  \"first line\nsecond \"quoted\" line\n\n\nthird\"  ";
    EXPECT_EQ(SubFuncs_result().arrange_meaning(in), "first line\n\nsecond 'quoted' line\n\nthird");
}

// The result doesn't depend on the length of the run: one line feed grows to two, two stay, and
// longer runs shrink to two.
TEST(ArrangeMeaning, EveryRunOfLineFeedsBetweenTwoLinesBecomesOneEmptyLine) {
    for (int run = 1; run <= 94; ++run) {
        const std::string in = "\"a" + std::string(static_cast<std::size_t>(run), '\n') + "b\"";
        EXPECT_EQ(SubFuncs_result().arrange_meaning(in), "a\n\nb") << run << " line feeds";
    }
}

class LabelTouchArea : public ReadingScreen {
  protected:
    // The screen point of pixel (px, py) of the label's text image, as the label is drawn.
    static engine::Vec2 on_screen(const engine::UIDrawItem& drawn, const engine::Texture& image, int px,
                                  int py) {
        const engine::Vec2 top_left = drawn.corners[3], top_right = drawn.corners[2],
                           bottom_left = drawn.corners[0];
        const float u = (static_cast<float>(px) + 0.5f) / static_cast<float>(image.width);
        const float v = (static_cast<float>(py) + 0.5f) / static_cast<float>(image.height);
        return engine::ui_to_screen(
            {top_left.x + u * (top_right.x - top_left.x) + v * (bottom_left.x - top_left.x),
             top_left.y + u * (top_right.y - top_left.y) + v * (bottom_left.y - top_left.y)});
    }
};

TEST_F(LabelTouchArea, ATapOnTheMeaningsVisibleTextIsCaughtAndATapBesideItIsNot) {
    open("5_result");
    auto* label = at("/ui/uis/result_scroll/text/label_result").get_component<engine::UILabel>();
    label->text = "한 줄\n두 번째 줄은 조금 더 길어요";  // sized by the screen's start, in the first frame
    ASSERT_TRUE(step_until([&] { return at("/ui/uis/result_scroll").local_position().y == -98; }));
    const engine::Object& caught = label->object();

    std::optional<engine::UIDrawItem> drawn;
    for (const engine::UIDrawItem& item : engine::ui_draw_list())
        if (item.label == label) drawn = item;
    ASSERT_TRUE(drawn) << "the meaning shows";
    const engine::TextureRef image = engine::ui_render_label(*label, engine::ui_pixels_per_unit());
    ASSERT_TRUE(image);
    // Every inked pixel of the text is caught; the ink's extent on the screen, for the points beside.
    int inked = 0;
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (int py = 0; py < image->height; ++py)
        for (int px = 0; px < image->width; ++px) {
            if (image->rgba[(static_cast<std::size_t>(py) * image->width + px) * 4 + 3] < 128) continue;
            const engine::Vec2 p = on_screen(*drawn, *image, px, py);
            ++inked;
            EXPECT_EQ(engine::ui_hit_test(p), &caught) << "pixel " << px << ", " << py;
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            if (HasFailure()) return;
        }
    ASSERT_GT(inked, 200);
    // Beside the text, inside the scroll area's clip: left of it, right of its longest line, below
    // its last line.
    const float gap = 20 * engine::ui_pixels_per_unit(), middle_y = (top + bottom) / 2;
    const auto clip = at("/ui/uis/result_scroll/text").get_component<engine::UIPanel>()->ui_clip_rect();
    ASSERT_TRUE(clip);
    for (const engine::Vec2 beside : {engine::Vec2{left - gap, middle_y}, engine::Vec2{right + gap, middle_y},
                                      engine::Vec2{(left + right) / 2, bottom + gap}}) {
        EXPECT_NE(engine::ui_hit_test(beside), &caught) << beside.x << ", " << beside.y;
        EXPECT_TRUE(clip->contains(engine::screen_to_ui(beside))) << "where the text could be caught";
    }
}

}  // namespace
}  // namespace reading_test
