// The result screen's helpers: the display form of a meaning (its cases are those of
// tests/data/meaning_text_test.cpp) and the meaning label's touch area.
#include "reading/subfuncs_result.h"

#include <gtest/gtest.h>

#include "platform/object.h"
#include "platform/world.h"
#include "reading/reading_screen.h"

namespace reading_test {
namespace {

TEST(ArrangeMeaning, TheWorkedExampleBecomesThreeParagraphsWithSingleQuotes) {
    const std::string in = "  \"first line\nsecond \"quoted\" line\n\n\nthird\"  ";
    EXPECT_EQ(SubFuncs_result().arrange_meaning(in), "first line\n\nsecond 'quoted' line\n\nthird");
}

TEST(ArrangeMeaning, EveryRunOfLineFeedsBetweenTwoLinesBecomesOneEmptyLine) {
    for (int run = 1; run <= 94; ++run) {
        const std::string in = "\"a" + std::string(static_cast<std::size_t>(run), '\n') + "b\"";
        EXPECT_EQ(SubFuncs_result().arrange_meaning(in), "a\n\nb") << run << " line feeds";
    }
}

class LabelTouchArea : public ReadingScreen {};

TEST_F(LabelTouchArea, TheBoxCoversTheLabelFromItsTopLeftCorner) {
    open("5_result");
    auto* label = at("/ui/uis/result_scroll/text/label_result").get_component<engine::UILabel>();
    label->text = "한 줄\n두 번째 줄은 조금 더 길어요";
    SubFuncs_result().set_label_boxcolider(label);
    const engine::Vec2 size = label->size();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    const auto* box = label->object().get_component<engine::BoxCollider>();
    EXPECT_EQ(box->size, (engine::Vec3{static_cast<float>(w), static_cast<float>(h), 1}));
    EXPECT_EQ(box->center, (engine::Vec3{static_cast<float>(w / 2), static_cast<float>(-(h / 2)), 0}));
}

}  // namespace
}  // namespace reading_test
