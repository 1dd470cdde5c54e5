#include "platform/clipboard.h"

#include <gtest/gtest.h>

namespace {

// Whether or not this process runs video, the text set is the text read back.
TEST(Clipboard, KeepsTheTextSet) {
    std::string error;
    (void)engine::set_clipboard_text("별 (역방향)\n오늘의 운세", error);
    EXPECT_EQ(engine::clipboard_text(), "별 (역방향)\n오늘의 운세");
}

}  // namespace
