// engine::run: one run of the app from start to stop. It reads the command line
// (engine/host/run_options.h), points the data folder and settings where it says, checks the whole
// script before anything starts (a fault there is a usage error), seeds the random generator and
// hands the run to the platform's driver (engine/host/drive.h), which opens the backend, starts the
// engine and the app's first scene (engine/host/run.h), plays the main loop (engine/host/main_loop.h)
// or the script (engine/host/script_steps.h) and stops everything again in reverse order. Everything
// a run prints goes to standard output (engine/host/run_output.h).
#include <malloc.h>

#include <iostream>

#include "engine/host/drive.h"
#include "engine/host/run_options.h"
#include "engine/host/run_output.h"
#include "engine/host/script.h"
#include "engine/host/script_steps.h"
#include "engine/render/renderer.h"
#include "platform/ads.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/settings.h"

namespace engine {
namespace {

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
            std::cout << detail::run_usage << detail::run_option_help
                      << "The script commands are in docs/automation.md.\n";
            return 0;
        }
        if (!o.data_dir.empty()) set_data_dir(o.data_dir);
        if (!o.settings.empty())
            set_settings(Settings::load(assets_dir() / "settings.default.json", o.settings));
        detail::set_edge_smoothing(detail::edge_smoothing_from(settings()));
        if (!o.script.empty()) script = detail::parse_script(o.script);
    } catch (const std::exception& e) {
        std::cerr << app.name << ": " << e.what() << '\n' << detail::run_usage;
        return 2;
    }
    if (o.seed) seed_random(*o.seed);
    set_log_sink([](std::string_view line) { detail::stamped(line); });
    return detail::drive_run(app, o, std::move(script));
}

}  // namespace engine
