// tarot-window-probe: the engine's window build with one button in the middle of the screen. A tap
// on it logs "button tapped: PATH" and quits. The window tests click it from outside
// (window_driver.py) once it has logged "probe ready": by then a whole frame has run, so the UI
// is laid out and every later click is taken.
#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace {

class ProbeButton : public engine::Component {
  public:
    void onClick_quit(engine::Object* button) {
        engine::log("button tapped: " + (button ? button->path() : std::string("?")));
        engine::quit();
    }
    engine::Routine start() override {
        co_await engine::next_frame();
        engine::log("probe ready");
    }
    static void describe(engine::TypeBuilder<ProbeButton>& t) {
        t.handler("onClick_quit", &ProbeButton::onClick_quit);
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::set_assets_dir(TAROT_TEST_DIR "/engine/backend/fixtures");
    engine::App app;
    app.name = "tarot window probe";
    app.first_scene = "button";
    app.register_components = [] { engine::register_component<ProbeButton>("ProbeButton"); };
    return engine::run(app, argc, argv);
}
