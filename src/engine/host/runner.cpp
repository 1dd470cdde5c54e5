// engine::run: the command line, the main loop and the automation script.
//
//   tarot [--headless | --offscreen] [--scene NAME] [--script FILE] [--seed N] [--size WxH]
//         [--data-dir DIR] [--settings FILE] [--frames N]
//
// Headless runs (and --offscreen ones, which also render) go at a fixed 60 frames per second of
// simulated time, as fast as the machine allows, and print everything (debug log, scene changes,
// script steps and their results) on standard output, each log line and step as
// "[t=SECONDS f=FRAME] ...". A frame does not begin while a web request or a speech synthesis is in
// flight or a video clip is being opened, so network, synthesis and loading time is no simulated
// time and runs are reproducible. Without either option the app opens its window (backend/sdl) and
// runs in real time.
//
// [SECTION] output
// [SECTION] command line
// [SECTION] targets
// [SECTION] script commands
// [SECTION] run
#include <malloc.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/engine_state.h"
#include "engine/core/frame_loop.h"
#include "engine/host/engine.h"
#include "engine/host/script.h"
#include "platform/ads.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/number_text.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "platform/world.h"

namespace engine {
namespace {

// [SECTION] output

std::string stamp() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "[t=%.3f f=%lld] ", time(), static_cast<long long>(frame_count()));
    return buf;
}

void out_line(std::string_view line) {
    std::cout << line << '\n';
    std::cout.flush();
}

void stamped(std::string_view line) { out_line(stamp() + std::string(line)); }

std::string number(float v) {
    if (v == 0) v = 0;  // no "-0"
    return shortest_text(v);
}

std::string vec(Vec3 v) { return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")"; }

std::string json_quote(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// [SECTION] command line

struct Options {
    bool help = false, headless = false, offscreen = false;
    std::string scene;
    std::filesystem::path script, data_dir, settings;
    std::optional<std::uint64_t> seed;
    int width = 720, height = 1280;
    bool size_given = false;  // a window without --size opens at 540 x 960, to fit a desktop
    std::optional<long long> frames;
};

constexpr const char* usage =
    "usage: tarot [--headless | --offscreen] [--scene NAME] [--script FILE] [--seed N] [--size WxH]\n"
    "             [--data-dir DIR] [--settings FILE] [--frames N]\n";

class UsageError : public Error {
public:
    using Error::Error;
};

template <class T>
T parse_number(std::string_view s, const char* option) {
    T v{};
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw UsageError(std::string(option) + ": expected a whole number, got \"" + std::string(s) + "\"");
    return v;
}

Options parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw UsageError(std::string(a) + " needs a value");
            return argv[++i];
        };
        if (a == "--help") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--offscreen") o.offscreen = true;
        else if (a == "--scene") o.scene = value();
        else if (a == "--script") o.script = value();
        else if (a == "--data-dir") o.data_dir = value();
        else if (a == "--settings") o.settings = value();
        else if (a == "--seed") o.seed = parse_number<std::uint64_t>(value(), "--seed");
        else if (a == "--frames") o.frames = parse_number<long long>(value(), "--frames");
        else if (a == "--size") {
            const std::string_view s = value();
            const std::size_t x = s.find('x');
            if (x == std::string_view::npos) throw UsageError("--size: expected WIDTHxHEIGHT, got \"" + std::string(s) + "\"");
            o.width = parse_number<int>(s.substr(0, x), "--size");
            o.height = parse_number<int>(s.substr(x + 1), "--size");
            if (o.width <= 0 || o.height <= 0) throw UsageError("--size: both sides must be above 0");
            o.size_given = true;
        } else throw UsageError("unknown option \"" + std::string(a) + "\"");
    }
    return o;
}

// [SECTION] targets

class StepFailed : public Error {
public:
    using Error::Error;
};

Object* find_any_named(std::string_view name) {
    Object* found = nullptr;
    for (const std::vector<Object*>& roots : {scene_roots(), persistent_roots()})
        for (Object* r : roots)
            detail::walk(*r, [&](Object& o) {
                if (!found && o.name() == name) found = &o;
                return !found;
            });
    return found;
}

Object* field_target(std::string_view type_name, std::string_view field_name, const std::string& target) {
    const TypeInfo* type = find_component_type(type_name);
    const FieldInfo* field = type ? type->field(field_name) : nullptr;
    if (!field || !field->referenced_object)
        throw StepFailed(target + ": " + std::string(type_name) + " has no field " + std::string(field_name) +
                         " that refers to an object");
    Component* first = nullptr;
    for (const std::vector<Object*>& roots : {scene_roots(), persistent_roots()})
        for (Object* r : roots)
            detail::walk(*r, [&](Object& o) {
                if (!first) first = o.get_component(type_name);
                return !first;
            });
    if (!first) throw StepFailed(target + ": no live " + std::string(type_name) + " component");
    Object* o = field->referenced_object(*first);
    if (!o) throw StepFailed(target + ": the field is empty");
    return o;
}

Object& resolve(const std::string& target) {
    Object* o = nullptr;
    if (!target.empty() && target[0] == '/') {
        o = find_object_by_path(target);
    } else if (const std::size_t dot = target.find('.');
               dot != std::string::npos && find_component_type(std::string_view(target).substr(0, dot))) {
        o = field_target(std::string_view(target).substr(0, dot), std::string_view(target).substr(dot + 1), target);
    } else if (const std::size_t slash = target.find('/'); slash != std::string::npos) {
        // "item_1/btn_open": the path under the first object of that name
        const Object* base = find_any_named(std::string_view(target).substr(0, slash));
        o = base ? base->find_path(std::string_view(target).substr(slash + 1)) : nullptr;
    } else {
        o = find_any_named(target);
    }
    if (!o) throw StepFailed("no object " + json_quote(target) + " in scene \"" + active_scene_name() + "\"");
    return *o;
}

Vec2 tap_point(Object& o) {
    Vec2 p;
    if (ui_tap_point(o, p)) return p;
    const Camera* cam = main_camera();
    if (!cam) throw StepFailed(o.path() + " is not a UI object and there is no main camera");
    if (const auto* box = o.get_component<BoxCollider>()) return cam->world_to_screen(o.transform_point(box->center));
    if (const auto* mc = o.get_component<MeshCollider>()) {
        const auto* renderer = o.get_component<MeshRenderer>();
        const Mesh* mesh = mc->mesh ? mc->mesh.get() : renderer && renderer->mesh ? renderer->mesh.get() : nullptr;
        if (mesh && !mesh->positions.empty()) {
            Vec3 lo = mesh->positions[0], hi = lo;
            for (const Vec3& v : mesh->positions) {
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
            }
            return cam->world_to_screen(o.transform_point((lo + hi) * 0.5f));
        }
    }
    throw StepFailed(o.path() + " has no box or mesh collider to tap");
}

std::string describe(Object& o) {
    std::string line = o.path() + " active=" + (o.active_self() ? "true" : "false") + " pos=" + vec(o.position()) +
                       " rot=" + vec(o.euler()) + " lpos=" + vec(o.local_position()) + " lrot=" + vec(o.local_euler()) +
                       " lscale=" + vec(o.local_scale());
    std::string text;
    if (ui_label_text(o, text)) line += " text=" + json_quote(text);
    return line;
}

// [SECTION] script commands

class Runner {
public:
    // `script_dir`: where the file names of the script's commands are relative to.
    Runner(const App& app, detail::Backend& backend, bool real_time, std::optional<long long> frame_limit,
           std::filesystem::path script_dir)
        : app_(app), backend_(backend), real_time_(real_time), frame_limit_(frame_limit),
          script_dir_(std::move(script_dir)) {}

    // One frame; false when the run is over (quit(), the window closed, the frame limit).
    bool frame() {
        // With simulated time (headless, offscreen) network, synthesis and loading time must not count.
        if (real_time_) detail::poll_background_work();
        else detail::settle_background_work();
        if (!backend_.poll_events()) return false;
        detail::step_frame(backend_.frame_step_ticks());
        return !over();
    }

    [[nodiscard]] bool over() const {
        return detail::state().quit_requested || (frame_limit_ && frame_count() >= *frame_limit_);
    }

    bool frames(long long n) {
        for (long long i = 0; i < n; ++i)
            if (!frame()) return false;
        return true;
    }

    // Runs one command; false when the run is over.
    bool run(const detail::ScriptLine& l) {
        const auto& w = l.words;
        const std::string& cmd = w[0];
        const auto& n = l.numbers;
        const auto point = [&n](std::size_t i) {
            return Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])};
        };
        if (cmd == "wait") return frames(frames_for(n[0]));
        if (cmd == "until") return until_scene(w[2], n.empty() ? 30.0 : n[0]);
        if (cmd == "tap") {
            const Vec2 p = n.empty() ? tap_point(resolve(w[1])) : point(0);
            push_pointer_down(p);
            if (!frame()) return false;
            push_pointer_up(p);
            return frame();
        }
        if (cmd == "swipe") return swipe(point(0), point(2));
        if (cmd == "key" || cmd == "press") {
            Key key;
            if (!key_from_name(w[1], key)) throw StepFailed("unknown key \"" + w[1] + "\"");
            if (cmd == "key") {
                push_key(key, w[2] == "down");  // applied with the next frame
                return true;
            }
            push_key(key, true);
            if (!frame()) return false;
            push_key(key, false);
            return frame();
        }
        if (cmd == "type") {
            push_text(l.rest);
            return frame();
        }
        if (cmd == "expect") return expect(w), true;
        if (cmd == "print") return out_line(describe(resolve(w[1]))), true;
        if (cmd == "statics") {
            if (app_.describe_state)
                for (const auto& [name, value] : app_.describe_state()) out_line("Statics." + name + " = " + value);
            return true;
        }
        if (cmd == "store") return store_command(l), true;
        if (cmd == "screenshot") {
            if (!capture_screenshot(w[1])) throw StepFailed("screenshot " + w[1] + " was not taken (see the log line above)");
            return frame();
        }
        return false;  // quit
    }

private:
    [[nodiscard]] long long frames_for(double seconds) const {
        const std::int64_t step = detail::state().clock.step_ticks;
        return (seconds_to_ticks(seconds) + step - 1) / step;
    }

    bool until_scene(const std::string& name, double timeout) {
        const long long limit = frames_for(timeout);
        for (long long i = 0; active_scene_name() != name; ++i) {
            if (i >= limit)
                throw StepFailed("the scene is still \"" + active_scene_name() + "\" after " + w_seconds(timeout) +
                                 " s, not \"" + name + "\"");
            if (!frame()) return false;
        }
        return true;
    }

    static std::string w_seconds(double s) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", s);
        return buf;
    }

    bool swipe(Vec2 from, Vec2 to) {
        constexpr int moves = 8;
        push_pointer_down(from);
        if (!frame()) return false;
        for (int i = 1; i <= moves; ++i) {
            const float f = static_cast<float>(i) / moves;
            push_pointer_move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            if (!frame()) return false;
        }
        push_pointer_up(to);
        return frame();
    }

    static void expect(const std::vector<std::string>& w) {
        if (w[1] == "scene") {
            if (active_scene_name() != w[2])
                throw StepFailed("the scene is \"" + active_scene_name() + "\", not \"" + w[2] + "\"");
        } else if (w[1] == "text") {
            Object& o = resolve(w[2]);
            std::string text;
            if (!ui_label_text(o, text)) throw StepFailed(o.path() + " has no text label or input");
            if (w.size() == 5) {
                if (text.find(w[4]) == std::string::npos)
                    throw StepFailed(o.path() + " shows " + json_quote(text) + ", without " + json_quote(w[4]));
            } else if (text != w[3]) {
                throw StepFailed(o.path() + " shows " + json_quote(text) + ", not " + json_quote(w[3]));
            }
        } else {
            Object& o = resolve(w[2]);
            const bool want = w[3] == "true";
            if (o.active_self() != want)
                throw StepFailed(o.path() + " is active=" + (o.active_self() ? "true" : "false") + ", not " + w[3]);
        }
    }

    void store_command(const detail::ScriptLine& l) const {
        KeyValueStore& s = store();
        if (l.words[1] == "set") {
            s.set_string(l.words[2], l.rest);
            return;
        }
        if (l.words[1] == "load") {
            const std::filesystem::path file = script_dir_ / l.words[3];
            try {
                s.set_string(l.words[2],
                             read_text_file(file, {16 * mebibyte, "a file loaded into the store"}));
            } catch (const FileError& e) {
                throw StepFailed(e.what());
            }
            return;
        }
        const std::string no_text = std::string("\x01", 1);
        for (const auto& [key, value] : s.dump()) {
            const bool is_text = s.get_string(key, no_text) != no_text;
            out_line(key + " = " + (is_text ? json_quote(value) : value));
        }
    }

    const App& app_;
    detail::Backend& backend_;
    bool real_time_;
    std::optional<long long> frame_limit_;
    std::filesystem::path script_dir_;
};

// [SECTION] run

int play(const App& app, const Options& o, const std::vector<detail::ScriptLine>& script, detail::Backend& backend) {
    set_web_limits(web_limits_from(settings()));  // the engine's own settings, before the app's
    set_ad_options(ad_options_from(settings()));
    if (app.register_components) app.register_components();
    if (app.on_start) app.on_start();
    const std::string first = o.scene.empty() ? app.first_scene : o.scene;
    if (!scene_exists(first)) {
        stamped("no scene file assets/scenes/" + first + ".json (assets folder: " + assets_dir().string() + ")");
        return 1;
    }
    detail::change_scene(first);
    detail::end_of_frame_cleanup();
    Runner runner(app, backend, !o.headless && !o.offscreen, o.frames, o.script.parent_path());
    if (o.script.empty()) {
        while (runner.frame()) {
        }
        return 0;
    }
    for (const detail::ScriptLine& l : script) {
        if (runner.over()) break;
        stamped("> " + l.text);
        try {
            if (!runner.run(l)) break;
        } catch (const StepFailed& e) {
            stamped("FAILED at " + o.script.string() + ":" + std::to_string(l.number) + " `" + l.text + "`: " + e.what());
            return 1;
        }
    }
    return 0;
}

}  // namespace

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
    Options o;
    std::vector<detail::ScriptLine> script;
    try {
        o = parse_options(argc, argv);
        if (o.help) {
            std::cout << usage << "The script commands are in docs/automation.md.\n";
            return 0;
        }
        if (o.headless && o.offscreen) throw UsageError("--headless and --offscreen exclude each other");
        if (!o.data_dir.empty()) set_data_dir(o.data_dir);
        if (!o.settings.empty()) set_settings(Settings::load(assets_dir() / "settings.default.json", o.settings));
        if (!o.script.empty()) script = detail::parse_script(o.script);
    } catch (const std::exception& e) {
        std::cerr << app.name << ": " << e.what() << '\n' << usage;
        return 2;
    }
    if (o.seed) seed_random(*o.seed);
    set_log_sink([](std::string_view line) { stamped(line); });
    if (!o.headless && !o.offscreen && !o.size_given) o.width = 540, o.height = 960;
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
        stamped(std::string("stopped: ") + e.what());
        code = 1;
    }
    detail::stop_engine();
    detail::set_backend(nullptr);
    backend->shutdown();
    set_log_sink(nullptr);
    return code;
}

}  // namespace engine
