// What the engine-core tests share: a headless engine on the fixtures of this folder, a record of
// the debug log, and small component types that record their hooks or hold one field of each kind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/engine.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/scene.h"
#include "support/scoped_data_dir.h"

namespace core_test {

// A static inside an inline function is one vector for the whole program, so components and tests
// in different source files share it. It outlives each test, which is why SetUp clears it.
inline std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

// Records its hooks into events() as "label:hook".
class Recorder : public engine::Component {
  public:
    // Read at the moment a hook runs. When a test adds a Recorder in code, it can set the label
    // only after add_component returns, so a created hook that ran before that has recorded an
    // empty label.
    std::string label;
    void created() override { events().push_back(label + ":created"); }
    // co_return makes this a coroutine that ends in its first run, so one start leaves exactly one
    // entry.
    engine::Routine start() override {
        events().push_back(label + ":start");
        co_return;
    }
    void update() override { events().push_back(label + ":update"); }
    void destroyed() override { events().push_back(label + ":destroyed"); }
    // A null sender is allowed and leaves the last part empty, as in "one:ping:".
    void ping(engine::Object* from) { events().push_back(label + ":ping:" + (from ? from->name() : "")); }
    // Scene files set the label by the name given here, and send_message finds the handler by the
    // name "ping".
    static void describe(engine::TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label);
        t.handler("ping", &Recorder::ping);
    }
};

enum class Mode { shuffling = 0, moving = 1, escaping = 2 };

// One field of each kind a scene file can set.
class Holder : public engine::Component {
  public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    Mode mode = Mode::shuffling;
    std::string text;
    engine::Vec3 vec{};
    engine::Color color{};
    // These pointers, alone and in the list below, are the references a copy has to re-target when
    // they point inside the copied subtree.
    engine::Object* target = nullptr;
    Recorder* recorder = nullptr;
    std::vector<engine::Object*> list;
    engine::TextureRef texture;
    engine::AudioClipRef clip;
    engine::FontRef font;
    engine::MeshRef mesh;
    std::vector<engine::MaterialRef> materials;
    // Ties each name to its member; a field added to the class needs an entry here as well before
    // a scene file can set it.
    static void describe(engine::TypeBuilder<Holder>& t) {
        t.field("flag", &Holder::flag).field("count", &Holder::count).field("ratio", &Holder::ratio);
        t.field("mode", &Holder::mode).field("text", &Holder::text).field("vec", &Holder::vec);
        t.field("color", &Holder::color)
            .field("target", &Holder::target)
            .field("recorder", &Holder::recorder);
        t.field("list", &Holder::list).field("texture", &Holder::texture).field("clip", &Holder::clip);
        t.field("font", &Holder::font).field("mesh", &Holder::mesh).field("materials", &Holder::materials);
    }
};

// Runs before each test in the same process, so the same names are registered again and again.
inline void register_test_components() {
    engine::register_component<Recorder>("Recorder");
    engine::register_component<Holder>("Holder");
}

inline std::filesystem::path fixtures() {
    return std::filesystem::path(TAROT_TEST_DIR) / "engine/core/fixtures";
}

// A fresh headless engine on the fixtures folder for each test, with the log recorded.
class CoreTest : public ::testing::Test {
  protected:
    // The order matters: the assets folder is saved before the engine gets its own, and the log
    // sink is in place before the engine is built, so messages from its construction are recorded
    // too.
    void SetUp() override {
        previous_assets_ = engine::assets_dir();
        register_test_components();
        events().clear();
        engine::set_log_sink([this](std::string_view line) { log_.emplace_back(line); });
        engine_ = std::make_unique<engine::detail::HeadlessEngine>(
            engine::detail::HeadlessEngine::Options{.assets_dir = fixtures(), .data_dir = data_.path()});
    }
    // The engine goes first, while the sink can still write to log_. The sink holds this fixture's
    // address, so it must be removed before the fixture is gone. The assets folder outlives the
    // engine and is put back for later tests.
    void TearDown() override {
        engine_.reset();
        engine::set_log_sink(nullptr);
        engine::set_assets_dir(previous_assets_);
    }

    // Looks for the part within one line at a time, so text that runs over two log lines is not
    // found.
    [[nodiscard]] bool logged(std::string_view part) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    [[nodiscard]] std::string log_text() const {
        std::string all;
        for (const auto& l : log_) all += l + "\n";
        return all;
    }

    engine::detail::HeadlessEngine& engine() { return *engine_; }

    // Declared before engine_ and therefore destroyed after it, so the data folder outlasts the
    // engine even if TearDown did not reset it.
    test_support::ScopedDataDir data_;
    std::vector<std::string> log_;

  private:
    std::filesystem::path previous_assets_;
    std::unique_ptr<engine::detail::HeadlessEngine> engine_;
};

}  // namespace core_test
