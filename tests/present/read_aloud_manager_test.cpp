/*
 * Drives the read-aloud component in a headless engine: a tap starts the synthesis (BUSY), a later
 * frame starts the clip (PLAYING), and the clip's end, a second tap or a failure leads back to
 * IDLE. The fixture loads a scene that holds the component and collects log lines and failure
 * notices, which the tests read beside the mode and the button text. The tests move the engine on
 * by hand, so each expected state depends on the steps taken before it.
 */
#include "present/read_aloud_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/host/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "present/register.h"

namespace {

constexpr const char* meaning =
    "별 정방향. 희망과 영감이 찾아옵니다. 오랜 어려움 끝에 마음이 맑아지고, 앞으로 나아갈 길이 조금씩 "
    "밝아집니다.";

class ReadAloud : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene holds a Read_aloud_manager, so the type has to be registered before the scene
        // is loaded.
        register_present_components();
        engine_.emplace(
            engine::detail::HeadlessEngine::Options{.assets_dir = TAROT_TEST_DIR "/present/fixtures"});
        engine_->load_scene_now("read_aloud");
        engine::set_log_sink([this](std::string_view line) { log.emplace_back(line); });
        engine_->step_frame();
        // The pointer belongs to an object of the loaded scene and must not be used once another
        // load has replaced that scene.
        reader = engine::find_object("reader")->get_component<Read_aloud_manager>();
        reader->notify_failure = [this](const std::string& text) { notices.push_back(text); };
    }
    void TearDown() override {
        // The engine goes first, while the log its lines are sent to still exists; the sink is
        // cleared afterwards because it captures this fixture.
        engine_.reset();
        engine::set_log_sink(nullptr);
    }
    [[nodiscard]] std::string button() const { return reader->label_button->text; }
    [[nodiscard]] std::size_t logged(std::string_view part) const {
        std::size_t n = 0;
        // A line counts once, however often it contains the part.
        for (const std::string& line : log) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::optional<engine::detail::HeadlessEngine> engine_;
    std::vector<std::string> log;
    std::vector<std::string> notices;
    Read_aloud_manager* reader = nullptr;
};

TEST_F(ReadAloud, ATapMakesAClipShowingBusyThenPlaysItToItsEnd) {
    EXPECT_EQ(button(), Read_aloud_manager::text_idle);
    reader->onClick_read_aloud(meaning);
    EXPECT_EQ(reader->mode, Read_aloud_manager::MODE::BUSY);
    EXPECT_EQ(button(), Read_aloud_manager::text_busy);
    engine_->step_frame();
    ASSERT_EQ(reader->mode, Read_aloud_manager::MODE::PLAYING);
    EXPECT_EQ(button(), Read_aloud_manager::text_playing);
    ASSERT_EQ(engine::played_clips().size(), 1u);
    EXPECT_EQ(engine::played_clips()[0].object_path, "/reader");
    EXPECT_EQ(logged("read aloud: clip \"speech/"), 1u);
    engine_->step_seconds(4);
    EXPECT_EQ(reader->mode, Read_aloud_manager::MODE::PLAYING) << "a meaning takes several seconds";
    // 24 seconds after the start the clip must be over; it was still playing after 4.
    engine_->step_seconds(20);
    EXPECT_EQ(reader->mode, Read_aloud_manager::MODE::IDLE);
    EXPECT_EQ(button(), Read_aloud_manager::text_idle);
    EXPECT_EQ(logged("read aloud: finished"), 1u);
}

TEST_F(ReadAloud, ASecondTapStopsThePlayingClip) {
    reader->onClick_read_aloud(meaning);
    engine_->step_frame();
    ASSERT_EQ(reader->mode, Read_aloud_manager::MODE::PLAYING);
    engine_->step_seconds(1);
    reader->onClick_read_aloud(meaning);
    EXPECT_EQ(reader->mode, Read_aloud_manager::MODE::IDLE);
    EXPECT_EQ(button(), Read_aloud_manager::text_idle);
    EXPECT_EQ(logged("read aloud: stopped"), 1u);
    // The same 20 seconds in which an unstopped clip would have reached its end and logged it.
    engine_->step_seconds(20);
    EXPECT_EQ(logged("read aloud: finished"), 0u) << "the stopped reading does not come back";
    EXPECT_EQ(engine::played_clips().size(), 1u);
}

TEST_F(ReadAloud, ATapWhileBusyCancelsTheSynthesis) {
    reader->onClick_read_aloud(meaning);
    // No frame runs between the two taps, so the second one still finds the mode BUSY.
    reader->onClick_read_aloud(meaning);
    EXPECT_EQ(reader->mode, Read_aloud_manager::MODE::IDLE);
    engine_->step_seconds(1);
    EXPECT_TRUE(engine::played_clips().empty());
}

TEST_F(ReadAloud, AFailureHandsTheScreenAShortNoticeAndLeavesTheButtonWorking) {
    reader->voice = "no-such-voice";
    reader->onClick_read_aloud(meaning);
    engine_->step_frame();
    EXPECT_EQ(reader->mode, Read_aloud_manager::MODE::IDLE);
    EXPECT_EQ(button(), Read_aloud_manager::text_idle);
    // The whole list is compared: exactly one notice, with the short text, while the cause goes to
    // the log.
    EXPECT_EQ(notices, std::vector<std::string>{Read_aloud_manager::text_failed});
    EXPECT_EQ(logged("read aloud: failed: no voice data for the voice \"no-such-voice\""), 1u);
    reader->voice = "ko";
    reader->onClick_read_aloud(meaning);
    engine_->step_frame();
    EXPECT_EQ(reader->mode, Read_aloud_manager::MODE::PLAYING);
}

TEST_F(ReadAloud, LeavingTheSceneWhilePlayingEndsTheReading) {
    reader->onClick_read_aloud(meaning);
    engine_->step_frame();
    ASSERT_EQ(reader->mode, Read_aloud_manager::MODE::PLAYING);
    engine_->load_scene_now("read_aloud");
    engine_->step_seconds(20);
    // Looks at the log and not at reader, whose object went with the old scene.
    EXPECT_EQ(logged("read aloud: finished"), 0u);
}

}  // namespace
