// engine::run: one run of the app from start to stop. It reads the command line
// (engine/host/run_options.h), points the data folder and settings where it says, checks the whole
// script before anything starts (a fault there is a usage error), seeds the random generator, opens
// the backend (headless, or SDL with a window or offscreen), starts the engine and the app's first
// scene, plays the main loop (engine/host/main_loop.h) or the script (engine/host/script_steps.h),
// and stops everything again in reverse order. Everything a run prints goes to standard output
// (engine/host/run_output.h).
#include <malloc.h>

#include <iostream>
#include <memory>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/frame_loop.h"
#include "engine/host/engine.h"
#include "engine/host/main_loop.h"
#include "engine/host/run_options.h"
#include "engine/host/run_output.h"
#include "engine/host/script_steps.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/web.h"

namespace engine {
namespace {

// The app's start, its first scene, then the main loop or the script to the end of the run.
int play(const App& app, const detail::RunOptions& o, const std::vector<detail::ScriptLine>& script,
         detail::Backend& backend) {
    set_web_limits(web_limits_from(settings()));  // the engine's own settings, before the app's
    set_ad_options(ad_options_from(settings()));
    if (app.register_components) app.register_components();
    if (app.on_start) app.on_start();
    const std::string first = o.scene.empty() ? app.first_scene : o.scene;
    if (!scene_exists(first)) {
        detail::stamped("no scene file assets/scenes/" + first +
                        ".json (assets folder: " + assets_dir().string() + ")");
        return 1;
    }
    detail::change_scene(first);
    detail::end_of_frame_cleanup();
    detail::MainLoop loop(backend, !o.headless && !o.offscreen, o.frames);
    if (o.script.empty()) {
        while (loop.frame()) {
        }
        return 0;
    }
    return detail::play_script(app, loop, script, o.script);
}

// Large blocks (textures in a software GL, decoded pictures, frame targets) get mappings of their
// own, returned to the system when freed. glibc's default raises this threshold after the first such
// block is freed, after which a scene's textures stayed in the heap once freed and every scene change
// added to the peak memory.
void return_large_blocks_to_the_system() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

int run(const App& app, int argc, char** argv) {
    return_large_blocks_to_the_system();
    detail::RunOptions o;
    std::vector<detail::ScriptLine> script;
    try {
        o = detail::parse_run_options(argc, argv);
        if (o.help) {
            std::cout << detail::run_usage << detail::run_option_help << "The script commands are in docs/automation.md.\n";
            return 0;
        }
        if (!o.data_dir.empty()) set_data_dir(o.data_dir);
        if (!o.settings.empty()) set_settings(Settings::load(assets_dir() / "settings.default.json", o.settings));
        if (!o.script.empty()) script = detail::parse_script(o.script);
    } catch (const std::exception& e) {
        std::cerr << app.name << ": " << e.what() << '\n' << detail::run_usage;
        return 2;
    }
    if (o.seed) seed_random(*o.seed);
    set_log_sink([](std::string_view line) { detail::stamped(line); });
    std::unique_ptr<detail::Backend> backend =
        o.headless ? detail::make_headless_backend() : detail::make_sdl_backend();
    std::string error;
    if (!backend->init({app.name, o.width, o.height, o.offscreen}, error)) {
        std::cerr << app.name << ": " << error << '\n';
        return 1;
    }
    detail::set_backend(backend.get());
    int code = 0;
    try {
        detail::start_engine(o.width, o.height);
        code = play(app, o, script, *backend);
    } catch (const std::exception& e) {
        detail::stamped(std::string("stopped: ") + e.what());
        code = 1;
    }
    detail::stop_engine();
    detail::set_backend(nullptr);
    backend->shutdown();
    set_log_sink(nullptr);
    return code;
}

}  // namespace engine
