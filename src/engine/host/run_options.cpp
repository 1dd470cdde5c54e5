// The runner's options (engine/host/run_options.h) from cli::Args.
#include "engine/host/run_options.h"

#include "cli/args.h"

namespace engine::detail {

// Turns the command line into one RunOptions value. cli::Args takes the list of known options, and
// parse_run_options then reads them out by name, with parse_size splitting the screen size. A
// fault leaves as an exception, so the caller gets a complete set of options or none. The two
// texts stay separate because run() prints the usage alone after an error and both for --help.
const char* const run_usage =
    "usage: tarot [--headless | --offscreen] [--scene NAME] [--script FILE] [--seed N] [--size WxH]\n"
    "             [--data-dir DIR] [--settings FILE] [--frames N]\n";
const char* const run_option_help =
    "  --headless       no window: 60 frames per second of simulated time, as fast as the machine allows\n"
    "  --offscreen      the same clock, rendered without a display, so screenshots work\n"
    "  --scene NAME     the first scene (default 1_Intro)\n"
    "  --script FILE    play a script of timed inputs and checks; the run ends with its last line\n"
    "  --seed N         seed the shared random generator, for reproducible runs\n"
    "  --size WxH       the screen in pixels (default 720x1280; a window opens at 540x960)\n"
    "  --data-dir DIR   the data folder: store, log.txt, screenshots\n"
    "  --settings FILE  a JSON file overriding the keys it names of the shipped settings\n"
    "  --frames N       stop after frame N\n"
    "  --help           print this help\n";

namespace {

// Splits at the first x, so 720x1280 gives width 720 and height 1280. A throw after the sides are
// written drops the caller's local options with them.
void parse_size(const std::string& s, RunOptions& o) {
    const std::size_t x = s.find('x');
    if (x == std::string::npos) throw cli::UsageError("--size: expected WIDTHxHEIGHT, got \"" + s + "\"");
    o.width = cli::whole_number<int>(std::string_view(s).substr(0, x), "--size");
    o.height = cli::whole_number<int>(std::string_view(s).substr(x + 1), "--size");
    if (o.width <= 0 || o.height <= 0) throw cli::UsageError("--size: both sides must be above 0");
}

}  // namespace

RunOptions parse_run_options(int argc, char** argv) {
    const cli::Args args(argc, argv,
                         {{"--help"},
                          {"--headless"},
                          {"--offscreen"},
                          {"--scene", true},
                          {"--script", true},
                          {"--data-dir", true},
                          {"--settings", true},
                          {"--seed", true},
                          {"--frames", true},
                          {"--size", true}});
    args.expect_positional(0, 0);
    RunOptions o;
    o.help = args.flag("--help");
    o.headless = args.flag("--headless");
    o.offscreen = args.flag("--offscreen");
    // An option not given becomes an empty text or path, which the run later tests with empty() to
    // fall back to its default.
    o.scene = args.value("--scene").value_or("");
    o.script = args.value("--script").value_or("");
    o.data_dir = args.value("--data-dir").value_or("");
    o.settings = args.value("--settings").value_or("");
    // These two stay optional because 0 is a value of its own: seed 0 still seeds the generator,
    // and a limit of 0 frames is reached at once.
    o.seed = args.number<std::uint64_t>("--seed");
    o.frames = args.number<long long>("--frames");
    if (const auto size = args.value("--size")) {
        parse_size(*size, o);
    } else if (!o.headless && !o.offscreen) {
        o.width = 540, o.height = 960;  // a window without --size opens smaller, to fit a desktop
    }
    // With --help no run starts, so the pair is let through.
    if (!o.help && o.headless && o.offscreen)
        throw cli::UsageError("--headless and --offscreen exclude each other");
    return o;
}

}  // namespace engine::detail
