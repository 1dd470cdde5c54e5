// JSON text into nlohmann's ordered_json through its SAX interface: every event goes on to
// nlohmann's own DOM builder, while this reader keeps the path of open arrays and objects, so that
// it can stop at a nesting limit and name the place of any fault.
#include "engine/json/json_document.h"

#include <string>
#include <vector>

#include "platform/json.h"

namespace engine::detail {
namespace {

using nl = nlohmann::ordered_json;

// One open array or object.
struct Level {
    bool is_array = false;
    std::size_t elements = 0;  // arrays: elements begun so far
    std::string key;           // objects: the latest member name
};

// A member name as a path step: bare when it reads unambiguously, else quoted.
std::string key_step(const std::string& key) {
    const bool plain = !key.empty() && key.find_first_of(".[]\" ") == std::string::npos;
    return plain ? key : nl(key).dump(-1, ' ', false, nl::error_handler_t::replace);
}

// Line and column (both from 1) of byte `offset`.
std::string place(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at line 1, column 2: "
// prefix, which the caller's own place replaces.
std::string reason_of(const nl::exception& e) {
    std::string what = e.what();
    if (const std::size_t bracket = what.find("] ");
        what.starts_with("[json.exception.") && bracket != std::string::npos)
        what.erase(0, bracket + 2);
    if (what.starts_with("parse error")) {
        if (const std::size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    }
    return what;
}

class LimitedDom {
  public:
    explicit LimitedDom(nl& root) : dom_(root, false) {}

    bool null() { return value() && dom_.null(); }
    bool boolean(bool b) { return value() && dom_.boolean(b); }
    bool number_integer(nl::number_integer_t n) { return value() && dom_.number_integer(n); }
    bool number_unsigned(nl::number_unsigned_t n) { return value() && dom_.number_unsigned(n); }
    bool number_float(nl::number_float_t n, const nl::string_t& s) {
        return value() && dom_.number_float(n, s);
    }
    bool string(nl::string_t& s) { return value() && dom_.string(s); }
    bool binary(nl::binary_t& b) { return value() && dom_.binary(b); }
    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool key(nl::string_t& k) {
        levels_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() { return close() && dom_.end_object(); }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_array() { return close() && dom_.end_array(); }

    template <class Exception>
    bool parse_error(std::size_t offset, const std::string&, const Exception& e) {
        fault_offset_ = offset;
        fault_ = reason_of(e);
        return false;
    }

    // Why the parse stopped, with its place in `text`.
    [[nodiscard]] std::string fault(std::string_view text) const {
        std::string where = fault_offset_ ? place(text, fault_offset_) : std::string();
        if (const std::string p = path(); !p.empty()) where += (where.empty() ? "at " : ", at ") + p;
        return where.empty() ? fault_ : where + ": " + fault_;
    }

  private:
    // A value begins: in an array, it is the next element.
    bool value() {
        if (!levels_.empty() && levels_.back().is_array) ++levels_.back().elements;
        return true;
    }
    bool open(bool is_array) {
        if (levels_.size() == max_json_depth) {
            fault_ =
                "nesting deeper than " + std::to_string(max_json_depth) + " levels of arrays and objects";
            return false;
        }
        value();
        levels_.push_back({.is_array = is_array});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return true;
    }

    // The open levels as "objects[0].children[3]": an element step names the element being read
    // (the latest one begun, or the next one in the innermost array).
    [[nodiscard]] std::string path() const {
        std::vector<std::string> steps;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            if (!level.is_array) {
                if (!level.key.empty() || i + 1 < levels_.size()) steps.push_back("." + key_step(level.key));
                continue;
            }
            const bool inner = i + 1 == levels_.size();
            const std::size_t index = inner ? level.elements : level.elements - 1;
            steps.push_back("[" + std::to_string(index) + "]");
        }
        if (steps.size() > 12) {  // a path of hundreds of steps: its ends say enough
            steps.erase(steps.begin() + 6, steps.end() - 6);
            steps.insert(steps.begin() + 6, "...");
        }
        std::string out;
        for (const std::string& s : steps)
            out += out.empty() || out.ends_with("...") ? s.substr(s.starts_with('.')) : s;
        return out;
    }

    nlohmann::detail::json_sax_dom_parser<nl> dom_;
    std::vector<Level> levels_;
    std::size_t fault_offset_ = 0;
    std::string fault_;
};

}  // namespace

nl parse_json_document(std::string_view text) {
    nl root;
    LimitedDom sax(root);
    if (!nl::sax_parse(text, &sax)) throw JsonError(sax.fault(text));
    return root;
}

}  // namespace engine::detail
