// Drives a real scene file headless in this process, as a user would: taps, swipes and keys on the
// screen, frame by frame, with the debug log kept line by line with the frame of each line.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "support/count.h"

namespace test_support {

class SceneDriver {
  public:
    struct Line {
        std::int64_t frame;
        std::string text;
    };

    // The engine on the shipped assets with the data folder `data_dir` and a screen of the size given.
    explicit SceneDriver(const std::filesystem::path& data_dir, int width = 720, int height = 1280) {
        engine::set_log_sink([this](std::string_view l) {
            log_.push_back({engine::frame_count(), std::string(l)});
        });
        engine_.emplace(engine::detail::HeadlessEngine::Options{
            .width = width, .height = height, .assets_dir = TAROT_SOURCE_ASSETS, .data_dir = data_dir});
    }
    ~SceneDriver() {
        engine_.reset();
        engine::set_log_sink(nullptr);
    }
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;

    void load(std::string_view scene) { engine_->load_scene_now(scene); }
    void step(int frames = 1) { engine_->step_frames(frames); }
    void step_seconds(double seconds) { engine_->step_seconds(seconds); }
    void step_to(std::int64_t frame) {
        while (engine::frame_count() < frame) engine_->step_frame();
    }

    static engine::Object& at(std::string_view path) {
        engine::Object* o = engine::find_object_by_path(path);
        if (!o)
            throw std::runtime_error("no object " + std::string(path) + " in " + engine::active_scene_name());
        return *o;
    }
    // The centre of the object's hit box on the screen, in pixels.
    static engine::Vec2 point_of(std::string_view path) {
        engine::Vec2 p;
        if (!engine::ui_tap_point(at(path), p))
            throw std::runtime_error(std::string(path) + " has no tap point");
        return p;
    }
    // Pointer down on the object's hit box for one frame, then up: the release frame is the tap's.
    void tap(std::string_view path) { tap_at(point_of(path)); }
    void tap_at(engine::Vec2 p) {
        engine::push_pointer_down(p);
        step();
        engine::push_pointer_up(p);
        step();
    }
    // As the runner's swipe: down at `from`, eight frames of moves, up at `to` (ten frames).
    void swipe(engine::Vec2 from, engine::Vec2 to) {
        engine::push_pointer_down(from);
        step();
        for (int i = 1; i <= 8; ++i) {
            const float f = static_cast<float>(i) / 8;
            engine::push_pointer_move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            step();
        }
        engine::push_pointer_up(to);
        step();
    }
    void key(engine::Key key, bool down) { engine::push_key(key, down); }

    // The frame of the first log line from index `after` on that contains `part`, stepping up to
    // `timeout_s` seconds for it; -1 (and a test failure) when none comes.
    std::int64_t frame_of(std::string_view part, std::size_t after = 0, double timeout_s = 10) {
        const int frames = static_cast<int>(timeout_s * 60);
        for (int i = 0; i <= frames; ++i) {
            for (std::size_t n = after; n < log_.size(); ++n)
                if (log_[n].text.find(part) != std::string::npos) return log_[n].frame;
            if (i < frames) step();
        }
        ADD_FAILURE() << "no log line with \"" << part << "\" in " << timeout_s << " s";
        return -1;
    }
    [[nodiscard]] std::size_t count(std::string_view part) const { return count_lines(log_, part); }
    [[nodiscard]] const std::vector<Line>& log() const noexcept { return log_; }

  private:
    std::vector<Line> log_;
    std::optional<engine::detail::HeadlessEngine> engine_;
};

}  // namespace test_support
