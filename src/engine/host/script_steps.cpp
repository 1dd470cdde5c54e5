// The script's steps (engine/host/script_steps.h): input pushed for the next frame and frames asked
// for (engine/host/course.h; typed text as a keyboard sends it, with the presses of the keys that
// type it), a resized screen, checks that throw StepFailed, and the dumps of objects, Statics and the
// store.
#include "engine/host/script_steps.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/backend/backend.h"
#include "engine/host/engine.h"
#include "engine/host/run_output.h"
#include "engine/host/script_targets.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace engine::detail {
namespace {

// The key of those the engine knows that types the UTF-8 character `c`: R for r and R, and for ㄱ
// and ㄲ of the Korean layout; Space for a blank.
std::optional<Key> key_typing(std::string_view c) {
    if (c == "r" || c == "R" || c == "ㄱ" || c == "ㄲ") return Key::r;
    if (c == " ") return Key::space;
    return std::nullopt;
}

// The text as a keyboard sends it: a character that a known key types comes between that key's
// press and release, all before the next frame.
void push_typing(std::string_view text) {
    std::size_t plain = 0;  // where the text not yet pushed begins
    for (std::size_t i = 0; i < text.size();) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so a character of several bytes
        // is compared and pushed whole.
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        if (const auto key = key_typing(text.substr(i, length))) {
            // Pending text goes out before the key press to keep the order typed. "bar" gives the
            // text "ba", R down, the text "r", R up.
            if (i > plain) push_text(text.substr(plain, i - plain));
            push_key(*key, true);
            push_text(text.substr(i, length));
            push_key(*key, false);
            plain = i + length;
        }
        i += length;
    }
    if (plain < text.size()) push_text(text.substr(plain));
}

// Carries out checked script lines, relying on check() for the word counts and numbers it indexes.
// A step pushes its input first and then awaits a frame, so that the frame finds the input
// waiting. True means go on with the next line, false means the run is over, and a StepFailed goes
// to play_script, which reports it. The app is held by reference and must outlive the steps.
class ScriptSteps {
  public:
    // `script_dir`: where the file names of the script's commands are relative to.
    ScriptSteps(const App& app, std::filesystem::path script_dir)
        : app_(app), script_dir_(std::move(script_dir)) {}

    // Runs one command; false when the run is over.
    Course<bool> run(const ScriptLine& l) {
        const auto& w = l.words;
        const std::string& cmd = w[0];
        const auto& n = l.numbers;
        // Takes two neighbouring numbers as a point; a swipe has its start at 0 and its end at 2.
        const auto point = [&n](std::size_t i) {
            return Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])};
        };
        // Rounded up to whole frames: at 60 frames a second, 0.01 s waits one frame. `wait 0`
        // waits none.
        if (cmd == "wait") co_return co_await frames(MainLoop::frames_for(n[0]));
        if (cmd == "until") co_return co_await until_scene(w[2], n.empty() ? 30.0 : n[0]);
        if (cmd == "tap") {
            // The target is looked up once, so press and release hit the same point even if the
            // object moves in the frame between them.
            const Vec2 p = n.empty() ? tap_point(resolve(w[1])) : point(0);
            push_pointer_down(p);
            const bool goes_on = co_await next_run_frame();
            if (!goes_on) co_return false;
            push_pointer_up(p);
            co_return co_await next_run_frame();
        }
        if (cmd == "swipe") co_return co_await swipe(point(0), point(2));
        if (cmd == "wheel") {
            // One number means it is the notches and w[1] names a target; with three, the first
            // two are the point.
            push_pointer_move(n.size() == 1 ? tap_point(resolve(w[1])) : point(0));
            push_wheel(static_cast<float>(n.back()));
            co_return co_await next_run_frame();
        }
        if (cmd == "key" || cmd == "press") {
            Key key;
            // Parsing does not check key names, so a wrong one fails here, when the step is
            // reached.
            if (!key_from_name(w[1], key)) throw StepFailed("unknown key \"" + w[1] + "\"");
            if (cmd == "key") {
                push_key(key, w[2] == "down");  // applied with the next frame
                // No frame is awaited, so several `key` lines in a row take effect together in the
                // next frame.
                co_return true;
            }
            push_key(key, true);
            if (w.size() == 3) {  // quick: released again before the frame begins
                push_key(key, false);
                co_return co_await next_run_frame();
            }
            const bool goes_on = co_await next_run_frame();
            if (!goes_on) co_return false;
            // The key was held for one frame; the release needs a frame of its own to be seen.
            push_key(key, false);
            co_return co_await next_run_frame();
        }
        if (cmd == "type") {
            push_typing(l.rest);
            co_return co_await next_run_frame();
        }
        if (cmd == "resize") {
            std::string error;
            Backend* backend = current_backend();
            if (!backend) throw StepFailed("no backend to resize");
            if (!backend->resize(static_cast<int>(n[0]), static_cast<int>(n[1]), error))
                throw StepFailed(error);
            co_return true;
        }
        // expect returns nothing and throws on a mismatch, so reaching the value after the comma
        // means the check held.
        if (cmd == "expect") co_return expect(w), true;
        if (cmd == "print") co_return out_line(describe(resolve(w[1]))), true;
        if (cmd == "statics") {
            // An app may leave describe_state unset; the step then prints nothing and still
            // succeeds.
            if (app_.describe_state)
                for (const auto& [name, value] : app_.describe_state())
                    out_line("Statics." + name + " = " + value);
            co_return true;
        }
        if (cmd == "store") co_return store_command(l), true;
        if (cmd == "screenshot") {
            // The name is passed on as written, not joined to the script's folder as `store load`
            // does.
            if (!capture_screenshot(w[1]))
                throw StepFailed("screenshot " + w[1] + " was not taken (see the log line above)");
            co_return co_await next_run_frame();
        }
        // The parser refuses unknown commands, so `quit` is what remains. False makes play_script
        // leave its loop and end with code 0.
        co_return false;  // quit
    }

  private:
    static Course<bool> frames(long long count) {
        for (long long i = 0; i < count; ++i) {
            const bool goes_on = co_await next_run_frame();
            if (!goes_on) co_return false;
        }
        co_return true;
    }

    // `name` is taken by value so that the coroutine owns it while suspended between frames.
    static Course<bool> until_scene(std::string name, double timeout) {
        const long long limit = MainLoop::frames_for(timeout);
        // The scene is compared before the limit, so one that appears in the last allowed frame
        // still passes. With a timeout of 0 the scene must be active already.
        for (long long i = 0; active_scene_name() != name; ++i) {
            if (i >= limit)
                throw StepFailed("the scene is still \"" + active_scene_name() + "\" after " +
                                 w_seconds(timeout) + " s, not \"" + name + "\"");
            const bool goes_on = co_await next_run_frame();
            if (!goes_on) co_return false;
        }
        co_return true;
    }

    static std::string w_seconds(double s) {
        char buf[32];
        // %g drops trailing zeros, so 30.0 prints as 30 and 0.5 as 0.5.
        std::snprintf(buf, sizeof buf, "%g", s);
        return buf;
    }

    // Takes ten frames if the run goes on: one for the press, eight for the moves and one for the
    // release. From x = 100 to 500 the moves go to 150, 200 and so on up to 500.
    static Course<bool> swipe(Vec2 from, Vec2 to) {
        constexpr int moves = 8;
        push_pointer_down(from);
        const bool pressed = co_await next_run_frame();
        if (!pressed) co_return false;
        for (int i = 1; i <= moves; ++i) {
            // The cast keeps this from being an integer division, which would give 0 until the
            // last move.
            const float f = static_cast<float>(i) / moves;
            push_pointer_move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            const bool goes_on = co_await next_run_frame();
            if (!goes_on) co_return false;
        }
        push_pointer_up(to);
        co_return co_await next_run_frame();
    }

    static void expect(const std::vector<std::string>& w) {
        if (w[1] == "scene") {
            if (active_scene_name() != w[2])
                throw StepFailed("the scene is \"" + active_scene_name() + "\", not \"" + w[2] + "\"");
        } else if (w[1] == "text") {
            Object& o = resolve(w[2]);
            std::string text;
            if (!ui_label_text(o, text)) throw StepFailed(o.path() + " has no text label or input");
            // Five words are the `contains` form with its text in w[4]; with four, the whole label
            // must equal w[3].
            if (w.size() == 5) {
                if (text.find(w[4]) == std::string::npos)
                    throw StepFailed(o.path() + " shows " + json_quote(text) + ", without " +
                                     json_quote(w[4]));
            } else if (text != w[3]) {
                throw StepFailed(o.path() + " shows " + json_quote(text) + ", not " + json_quote(w[3]));
            }
        } else {
            // The parser lets through scene, text and active, so this branch is `active`, and w[3]
            // is "true" or "false".
            Object& o = resolve(w[2]);
            const bool want = w[3] == "true";
            if (o.active_self() != want)
                throw StepFailed(o.path() + " is active=" + (o.active_self() ? "true" : "false") + ", not " +
                                 w[3]);
        }
    }

    void store_command(const ScriptLine& l) const {
        KeyValueStore& s = store();
        if (l.words[1] == "set") {
            s.set_string(l.words[2], l.rest);
            return;
        }
        if (l.words[1] == "load") {
            // Relative to the script's folder, not the working directory. An absolute path
            // replaces the folder altogether.
            const std::filesystem::path file = script_dir_ / l.words[3];
            try {
                s.set_string(l.words[2],
                             read_text_file(file, {16 * mebibyte, "a file loaded into the store"}));
            } catch (const FileError& e) {
                // Rethrown as StepFailed so that play_script reports the file and line of the
                // step.
                throw StepFailed(e.what());
            }
            return;
        }
        // Passed as the fallback of get_string: getting it back marks a value that is no text,
        // which is then printed as dump() gives it, without quotes.
        const std::string no_text = std::string("\x01", 1);
        for (const auto& [key, value] : s.dump()) {
            const bool is_text = s.get_string(key, no_text) != no_text;
            out_line(key + " = " + (is_text ? json_quote(value) : value));
        }
    }

    const App& app_;
    std::filesystem::path script_dir_;
};

}  // namespace

// The coroutine is suspended between frames and keeps references to app, loop and script, so they
// must outlive it; Run therefore drops the course first when it stops. The result is the exit
// code: 0 at the end of the script, on `quit` or when the run is over, 1 at the first failed step,
// after which no further line runs.
Course<int> play_script(const App& app, const MainLoop& loop, const std::vector<ScriptLine>& script,
                        std::filesystem::path file) {
    ScriptSteps steps(app, file.parent_path());
    for (const ScriptLine& l : script) {
        // Steps such as `print` or `resize` return true without looking at the run's end, so it is
        // tested before the next line is announced.
        if (loop.over()) break;
        stamped("> " + l.text);
        std::string failure;
        try {
            const bool goes_on = co_await steps.run(l);
            if (!goes_on) break;
        } catch (const StepFailed& e) {
            failure = e.what();
        }
        if (!failure.empty()) {
            stamped("FAILED at " + file.string() + ":" + std::to_string(l.number) + " `" + l.text +
                    "`: " + failure);
            co_return 1;
        }
    }
    co_return 0;
}

}  // namespace engine::detail
