// A run from its engine start to its stop (engine/host/run.h).
#include "engine/host/run.h"

#include <exception>

#include "engine/backend/backend.h"
#include "engine/core/frame_loop.h"
#include "engine/host/engine.h"
#include "engine/host/run_output.h"
#include "engine/host/script_steps.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/web.h"

namespace engine::detail {
namespace {

// The course of a run without a script: frames until the run is over.
Course<int> main_loop_course() {
    for (;;) {
        const bool goes_on = co_await next_run_frame();
        if (!goes_on) co_return 0;
    }
}

}  // namespace

Run::Run(const App& app, RunOptions options, std::vector<ScriptLine> script, std::unique_ptr<Backend> backend,
         bool real_time)
    : app_(app),
      options_(std::move(options)),
      script_(std::move(script)),
      backend_(std::move(backend)),
      loop_(*backend_, real_time, options_.frames),
      real_time_(real_time) {
    set_backend(backend_.get());
}

Run::~Run() { set_backend(nullptr); }

bool Run::start() { return guarded(&Run::begin); }

bool Run::step() { return guarded(&Run::advance); }

bool Run::frame_may_begin() const {
    poll_background_work();
    return real_time_ || !background_work_in_flight();
}

int Run::stop() {
    course_.reset();  // the script's steps go before the engine they name
    stop_engine();
    set_backend(nullptr);
    backend_->shutdown();
    set_log_sink(nullptr);  // the run's output ends here
    return code_;
}

// Runs a part of the run; an exception from it ends the run with "stopped: WHAT", exit code 1.
bool Run::guarded(bool (Run::*part)()) {
    try {
        return (this->*part)();
    } catch (const std::exception& e) {
        stamped(std::string("stopped: ") + e.what());
        code_ = 1;
        return false;
    }
}

bool Run::begin() {
    start_engine(options_.width, options_.height);
    set_web_limits(web_limits_from(settings()));  // the engine's own settings, before the app's
    set_ad_options(ad_options_from(settings()));
    if (app_.register_components) app_.register_components();
    if (app_.on_start) app_.on_start();
    const std::string first = options_.scene.empty() ? app_.first_scene : options_.scene;
    if (!scene_exists(first)) {
        stamped("no scene file assets/scenes/" + first + ".json (assets folder: " + assets_dir().string() +
                ")");
        code_ = 1;
        return false;
    }
    change_scene(first);
    end_of_frame_cleanup();
    course_.emplace(options_.script.empty() ? main_loop_course()
                                            : play_script(app_, loop_, script_, options_.script));
    return advance();
}

bool Run::advance() {
    if (!course_->advance(goes_on_)) {
        code_ = course_->result();
        return false;
    }
    goes_on_ = loop_.frame();
    return true;
}

}  // namespace engine::detail
