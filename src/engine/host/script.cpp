// Parsing automation scripts: words separated by blanks; a word may be a quoted text with the
// escapes \n, \" and \\. Every command's shape and every number in it is checked before the run
// starts, so a typo on line 40 is reported before 30 seconds of simulated time are spent reaching it.
#include "engine/host/script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/files.h"
#include "platform/number_text.h"

namespace engine::detail {
namespace {

// Turns a script's text into ScriptLine records that the steps can run without checking their
// shape again. parse_script reads the file and parse_script_text goes through it line by line:
// trim, split into words, check, and for two commands take the value from the line as written. The
// first fault throws ScriptError, so no partial list is returned. How many numbers check stores is
// part of the result, since the steps tell a command's forms apart by it.
constexpr ReadLimit script_limit{mebibyte, "a script"};

// Carriage returns count as blanks, so lines ending in CRLF read like others. A line of blanks
// alone gives an empty string.
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Reads a quoted text starting at s[i] == '"'; i ends after the closing quote.
std::string unquote(std::string_view s, std::size_t& i, const std::string& where) {
    std::string out;
    // The first ++i steps over the opening quote.
    for (++i; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as an unclosed text.
        if (++i >= s.size()) break;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                throw ScriptError(where + ": unknown escape \\" + std::string(1, s[i]) +
                                  " (use \\n, \\\" or \\\\)");
        }
    }
    throw ScriptError(where + ": a quoted text is not closed");
}

// The words of a line, and where each one ends in it.
struct Words {
    std::vector<std::string> texts;
    // Offset just past the word, a closing quote included. For `store set name Ann` the ends are
    // 5, 9, 14 and 18, so the value is looked for from ends[2] = 14.
    std::vector<std::size_t> ends;
};

// A quote opens a quoted text only at the start of a word; inside a word it is an ordinary
// character. An empty quoted text still counts as a word.
Words split_words(std::string_view s, const std::string& where) {
    Words words;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
            continue;
        }
        if (s[i] == '"') {
            words.texts.push_back(unquote(s, i, where));
        } else {
            const std::size_t start = i;
            while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
            words.texts.emplace_back(s.substr(start, i - start));
        }
        words.ends.push_back(i);
    }
    return words;
}

// The value from byte `from` of the line on: a quoted text, or the rest of the line as written.
std::string rest_from(std::string_view line, std::size_t from, const std::string& where) {
    std::size_t i = from;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '"') {
        std::size_t j = i;
        // unquote moves j past the closing quote, so what follows it can be checked: `type "a" b`
        // is refused.
        std::string text = unquote(line, j, where);
        if (!trim(line.substr(j)).empty())
            throw ScriptError(where + ": unexpected text after the quoted value");
        return text;
    }
    // Without an opening quote nothing is unescaped, and blanks inside the value stay as they are.
    // The caller has already trimmed the end of the line.
    return std::string(line.substr(i));
}

// The ranges of the numbers a script may give: seconds of simulated time, screen points in pixels.
constexpr double longest_wait_s = 86'400;
// Applies in both directions, so points left of or above the screen are accepted too.
constexpr double farthest_point_px = 1'000'000;
constexpr double most_wheel_notches = 100;
constexpr int longest_side_px = 16'384;  // the largest window or frame a GL driver gives

// Decides which form of a command was written; the range is checked afterwards by `numbers`.
bool is_number(const std::string& w) {
    double d = 0;
    return read_number(w, d);
}

// Checks the line's shape and reads its numbers into l.numbers.
void check(ScriptLine& l, const std::string& where) {
    const auto& w = l.words;
    // There is a first word because the caller skips empty lines and trims the rest.
    const std::string& cmd = w[0];
    // The usage text is set between backquotes, which is why texts with alternatives close and
    // reopen them: "tap TARGET` or `tap X Y" prints as two quoted forms.
    auto need = [&](bool ok, const char* usage) {
        if (!ok) throw ScriptError(where + ": expected `" + usage + "`, got `" + l.text + "`");
    };
    // The words from `first` up to `end` (default: the last) as numbers from `min` to `max`.
    auto numbers = [&](std::size_t first, double min, double max, const char* what, std::size_t end = 0) {
        // An `end` of 0 stands for the last word. When `first` lies beyond it, the loop does
        // nothing and no number is stored.
        for (std::size_t i = first; i < (end ? end : w.size()); ++i) {
            double d = 0;
            // NaN compares false with both bounds, so isfinite has to refuse it. The bounds
            // themselves are allowed.
            if (!read_number(w[i], d) || !std::isfinite(d) || d < min || d > max)
                throw ScriptError(where + ": `" + w[i] + "` in `" + l.text + "` is not " + what);
            l.numbers.push_back(d);
        }
    };
    const std::string seconds =
        "a number of seconds from 0 to " + std::to_string(static_cast<int>(longest_wait_s));
    const std::string wheel_notches = "a number of wheel notches from -" +
                                      std::to_string(static_cast<int>(most_wheel_notches)) + " to " +
                                      std::to_string(static_cast<int>(most_wheel_notches));
    const std::string pixels = "a screen coordinate in pixels, at most " +
                               std::to_string(static_cast<int>(farthest_point_px)) + " either way";
    if (cmd == "wait") {
        need(w.size() == 2, "wait SECONDS");
        numbers(1, 0, longest_wait_s, seconds.c_str());
    } else if (cmd == "until") {
        need((w.size() == 3 || w.size() == 4) && w[1] == "scene", "until scene NAME [TIMEOUT]");
        // Without a TIMEOUT there is no word 3, so l.numbers stays empty and the step uses its
        // default.
        numbers(3, 0, longest_wait_s, seconds.c_str());
    } else if (cmd == "tap") {
        // Two words are a target even if the second is a number. Three words must be a point, so a
        // target name with blanks needs quotes.
        need(w.size() == 2 || (w.size() == 3 && is_number(w[1]) && is_number(w[2])),
             "tap TARGET` or `tap X Y");
        if (w.size() == 3) numbers(1, -farthest_point_px, farthest_point_px, pixels.c_str());
    } else if (cmd == "swipe") {
        need(w.size() == 5, "swipe X1 Y1 X2 Y2");
        numbers(1, -farthest_point_px, farthest_point_px, pixels.c_str());
    } else if (cmd == "wheel") {
        need(w.size() == 3 || (w.size() == 4 && is_number(w[1]) && is_number(w[2])),
             "wheel TARGET NOTCHES` or `wheel X Y NOTCHES");
        // Stops before word 3, which has a range of its own. `wheel 100 200 -3` stores 100, 200,
        // -3, while `wheel List 2` stores just 2; the notches are last in both forms.
        if (w.size() == 4) numbers(1, -farthest_point_px, farthest_point_px, pixels.c_str(), 3);
        numbers(w.size() - 1, -most_wheel_notches, most_wheel_notches, wheel_notches.c_str());
    } else if (cmd == "key")
        need(w.size() == 3 && (w[2] == "down" || w[2] == "up"), "key NAME down|up");
    else if (cmd == "press")
        need(w.size() == 2 || (w.size() == 3 && w[2] == "quick"), "press NAME [quick]");
    else if (cmd == "resize") {
        need(w.size() == 2 && w[1].find('x') != std::string::npos, "resize WxH");
        const std::size_t x = w[1].find('x');
        const std::string sides[] = {w[1].substr(0, x), w[1].substr(x + 1)};
        for (const std::string& side : sides) {
            int n = 0;
            const auto r = std::from_chars(side.data(), side.data() + side.size(), n);
            // The ptr test demands that the whole side was read, so `720x1280px` is refused. An
            // empty side fails with an error code, and a number too large for int does as well.
            if (r.ec != std::errc() || r.ptr != side.data() + side.size() || n < 1 || n > longest_side_px)
                throw ScriptError(where + ": `" + w[1] + "` in `" + l.text +
                                  "` is not a size WxH in pixels from 1 to " +
                                  std::to_string(longest_side_px) + " a side");
            l.numbers.push_back(n);
        }
    } else if (cmd == "type")
        need(w.size() >= 2, "type TEXT");
    else if (cmd == "expect") {
        // The word count comes first because the tests below read w[1] and, depending on the kind,
        // w[3].
        need(w.size() >= 3,
             "expect scene NAME` / `expect text TARGET [contains] \"TEXT\"` / `expect active TARGET "
             "true|false");
        if (w[1] == "scene")
            need(w.size() == 3, "expect scene NAME");
        else if (w[1] == "text")
            need(w.size() == 4 || (w.size() == 5 && w[3] == "contains"),
                 "expect text TARGET [contains] \"TEXT\"");
        else if (w[1] == "active")
            need(w.size() == 4 && (w[3] == "true" || w[3] == "false"), "expect active TARGET true|false");
        else
            need(false, "expect scene|text|active ...");
    } else if (cmd == "print")
        need(w.size() == 2, "print TARGET");
    else if (cmd == "statics" || cmd == "quit")
        need(w.size() == 1, cmd == "quit" ? "quit" : "statics");
    else if (cmd == "store") {
        need(w.size() >= 2 && (w[1] == "dump" || w[1] == "set" || w[1] == "load"),
             "store dump`, `store set KEY VALUE` or `store load KEY FILE");
        if (w[1] == "dump")
            need(w.size() == 2, "store dump");
        else if (w[1] == "load")
            need(w.size() == 4, "store load KEY FILE");
        else
            need(w.size() >= 3, "store set KEY VALUE");
    } else if (cmd == "screenshot")
        need(w.size() == 2, "screenshot FILE");
    else
        throw ScriptError(
            where + ": unknown command `" + cmd +
            "` (wait, until, tap, swipe, wheel, key, press, type, resize, expect, print, statics, "
            "store, screenshot, quit)");
}

}  // namespace

std::vector<ScriptLine> parse_script_text(std::string_view text, std::string_view file_name) {
    std::vector<ScriptLine> lines;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments are counted too, so the number matches the line in the file.
        ++number;
        const std::string line = trim(raw);
        // A # starts a comment only as the first character of the trimmed line; later in a line it
        // belongs to the command.
        if (line.empty() || line[0] == '#') continue;
        const std::string where = std::string(file_name) + ":" + std::to_string(number);
        ScriptLine l;
        l.number = number;
        l.text = line;
        Words words = split_words(line, where);
        l.words = std::move(words.texts);
        // Has to come before the value is taken: it guarantees the words and ends that the next
        // two lines index.
        check(l, where);
        if (l.words[0] == "type") l.rest = rest_from(line, words.ends[0], where);
        // ends[2] is the end of KEY. With nothing after it the value is an empty text.
        if (l.words[0] == "store" && l.words[1] == "set") l.rest = rest_from(line, words.ends[2], where);
        lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<ScriptLine> parse_script(const std::filesystem::path& file) {
    return parse_script_text(read_file_bytes(file, script_limit), file.string());
}

}  // namespace engine::detail
