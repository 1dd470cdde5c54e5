// The reading screens from the shipped scene files, headless in this process at 60 frames a second
// (test_support::SceneDriver): a fresh data folder with the shipped database cached, as the
// synchronisation leaves it, Statics at their start values (and put back afterwards), every component
// of the app registered (so a move to "3_select" loads the menu, whatever ran before in the process),
// and the taps a user makes on cards, buttons and keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "data/download_db_manager.h"
#include "data/statics.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/world.h"
#include "support/app_components.h"
#include "support/scene_driver.h"
#include "support/scoped_data_dir.h"
#include "support/scoped_statics.h"
#include "support/shipped_db.h"

namespace reading_test {

class ReadingScreen : public ::testing::Test {
  protected:
    explicit ReadingScreen(int width = 720, int height = 1280) {
        test_support::register_app_components();
        reset_statics();
        driver_.emplace(data_.path(), width, height);
        engine::seed_random(12);
        cache_database(test_support::shipped_db());
    }
    ~ReadingScreen() override {
        driver_.reset();
        reset_statics();
    }

    static void reset_statics() {
        Statics::target_card_category = Statics::CARD_CATEGORY::LOVE_COUPLE;
        Statics::selected_card_pos = Statics::selected_card_Eangle =
            Statics::selected_card_lscale = {1, 1, 1};
        Statics::tarot_datasets.reset();
        Statics::last_selected_index = 0;
        Statics::last_btnX_pos = {0, 0, 0};
        Statics::is_just_liked_this_card = false;
        Statics::just_liked_index.reset();
    }
    static void cache_database(const std::string& text) {
        engine::store().set_string(Download_db_manager::saved_card_raw_data_key, text);
    }

    // A screen of another size from now on.
    void use_screen(int width, int height) { driver_.emplace(data_.path(), width, height); }
    test_support::SceneDriver& d() { return *driver_; }
    void open(const char* scene) { d().load(scene); }
    void step(int frames = 1) { d().step(frames); }
    // Steps until `done` holds, at most `limit` frames; false when it never did.
    bool step_until(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i) step();
        return done();
    }
    static engine::Object& at(const std::string& path) { return test_support::SceneDriver::at(path); }
    // A tap on a world object's centre, through the main camera.
    void tap_world(const engine::Object& o) {
        d().tap_at(engine::main_camera()->world_to_screen(o.position()));
    }
    void press(engine::Key key, int frames = 1) {
        d().key(key, true);
        step(frames);
        d().key(key, false);
        step();
    }

    // The frame of the first log line from index `after` on that contains `part`, without stepping.
    [[nodiscard]] std::optional<std::int64_t> logged(std::string_view part, std::size_t after = 0) const {
        const auto& log = driver_->log();
        for (std::size_t n = after; n < log.size(); ++n)
            if (log[n].text.find(part) != std::string::npos) return log[n].frame;
        return std::nullopt;
    }
    [[nodiscard]] std::size_t count(std::string_view part) const { return driver_->count(part); }
    // The frame at whose end `scene` was loaded, or its load refused.
    [[nodiscard]] std::optional<std::int64_t> scene_request(std::string_view scene,
                                                            std::size_t after = 0) const {
        return logged("scene \"" + std::string(scene) + "\"", after);
    }

    const test_support::ScopedStatics statics_;  // put back afterwards, whatever the screens wrote
    test_support::ScopedDataDir data_;
    std::optional<test_support::SceneDriver> driver_;
};

// A span of `frames` against its nominal length: a wait lasts whole frames, so a span may exceed its
// nominal length by one frame per wait in its chain.
inline void expect_span(std::int64_t frames, double nominal_seconds, int waits) {
    const double nominal_frames = nominal_seconds * 60;
    EXPECT_GE(static_cast<double>(frames), nominal_frames - 1) << nominal_seconds << " s";
    EXPECT_LE(static_cast<double>(frames), nominal_frames + waits + 1) << nominal_seconds << " s";
}

}  // namespace reading_test
