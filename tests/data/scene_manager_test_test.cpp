// The two development test scenes, loaded from the shipped scene files.
#include "data/scene_manager_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/get_tarot_db.h"
#include "data/register.h"
#include "engine/host/engine.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "support/scoped_data_dir.h"

namespace {

// Each test picks its own assets folder through start(), while SetUp and TearDown handle the state
// that is global to the process: the assets folder and the log sink.
class TestScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be read before start() gives the engine another folder, or TearDown would have
        // nothing to go back to.
        previous_assets_ = engine::assets_dir();
        register_data_components();
        engine::set_log_sink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        // The engine ends while the sink is still set and log_ still exists, so lines logged
        // during its shutdown have somewhere to go. The sink captures this fixture and must be
        // gone before the fixture is.
        engine_.reset();
        engine::set_log_sink(nullptr);
        engine::set_assets_dir(previous_assets_);
    }
    void start(const std::filesystem::path& assets) {
        engine_ = std::make_unique<engine::detail::HeadlessEngine>(
            engine::detail::HeadlessEngine::Options{.assets_dir = assets, .data_dir = data_.path()});
    }
    [[nodiscard]] bool logged(std::string_view part) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    test_support::ScopedDataDir data_;
    std::vector<std::string> log_;
    std::unique_ptr<engine::detail::HeadlessEngine> engine_;

  private:
    std::filesystem::path previous_assets_;
};

TEST_F(TestScenes, TheTestSceneSetsTheTargetFrameRateWhenItStarts) {
    start(TAROT_SOURCE_ASSETS);
    engine_->load_scene_now("test");
    EXPECT_EQ(engine::target_frame_rate(), -1) << "not yet: only when the scene starts";
    engine_->step_frame();
    EXPECT_EQ(engine::target_frame_rate(), 60);
}

TEST_F(TestScenes, TheReadSceneLogsTheNameCountTheTextAndTheRecordCount) {
    start(TAROT_SOURCE_ASSETS);
    const std::size_t names = Get_tarotDB().get_card_namelist().size();
    const std::string text = engine::load_text_resource("ordavi").value();
    engine_->load_scene_now("test_read");
    // Drops the lines logged while loading, so that only those of the scene's first frame are
    // compared.
    log_.clear();
    engine_->step_frame();
    // Keeps only lines that equal the count or the whole text, in order, and skips other engine
    // lines. The long text is stored as "ordavi" to keep a failure readable; with 44 names the
    // result is 44, ordavi, 44.
    std::vector<std::string> mine;
    for (const auto& l : log_)
        if (l == std::to_string(names) || l == text) mine.push_back(l == text ? "ordavi" : l);
    EXPECT_EQ(mine, (std::vector<std::string>{std::to_string(names), "ordavi", std::to_string(names)}));
}

TEST_F(TestScenes, TheReadSceneDoesNotCatchErrorsTheEngineLogsThem) {
    // This assets folder holds the scene file alone, so the scene loads but its start sequence
    // fails on the missing text. step_frame() must still return normally, with the failure found
    // only in the log.
    test_support::TempDir assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    std::filesystem::copy_file(std::filesystem::path(TAROT_SOURCE_ASSETS) / "scenes/test_read.json",
                               assets.path() / "scenes/test_read.json");
    start(assets.path());  // no text resources at all
    engine_->load_scene_now("test_read");
    engine_->step_frame();
    EXPECT_TRUE(logged(
        "step sequence \"start\" of sceneManager_test_read on \"/0_SceneManager\" failed and was ended"));
}

}  // namespace
