// The headless backend: no window, no drawing and no system clipboard; every frame is 1/60 s of
// simulated time, so runs are reproducible and as fast as the machine allows. Input comes from
// scripts and tests only.
#include "engine/backend/backend.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace engine::detail {
namespace {

class HeadlessBackend final : public Backend {
  public:
    std::string_view name() const override { return "headless"; }
    bool init(const BackendConfig&, std::string&) override { return true; }
    bool poll_events() override { return true; }
    std::int64_t frame_step_ticks() override { return ticks_per_second / 60; }
    void present() override {}
    bool resize(int width, int height, std::string&) override {
        set_screen_size(width, height);
        return true;
    }
    bool capture(const std::filesystem::path& file, std::string& error) override {
        error =
            "cannot capture " + file.string() + ": nothing is rendered in a headless run (use --offscreen)";
        return false;
    }
    bool set_clipboard_text(const std::string&, std::string& error) override {
        error = "no system clipboard without video (a headless run); the text is kept in the app only";
        return false;
    }
    std::optional<std::string> clipboard_text() override { return std::nullopt; }
    void shutdown() override {}
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace engine::detail
