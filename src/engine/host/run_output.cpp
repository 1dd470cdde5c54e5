// A run's standard output (engine/host/run_output.h).
#include "engine/host/run_output.h"

#include <cstdio>
#include <iostream>

#include "platform/number_text.h"
#include "platform/scene.h"

namespace engine::detail {
namespace {

// Builds and prints the text of a run. Whatever is printed here leaves through out_line; stamped
// first puts the current time and frame number before the line. vec and json_quote return strings
// and print nothing, so their callers decide what line they end up in.
std::string stamp() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "[t=%.3f f=%lld] ", time(), static_cast<long long>(frame_count()));
    return buf;
}

std::string number(float v) {
    if (v == 0) v = 0;  // no "-0"
    return shortest_text(v);
}

}  // namespace

void out_line(std::string_view line) {
    std::cout << line << '\n';
    std::cout.flush();
}

void stamped(std::string_view line) { out_line(stamp() + std::string(line)); }

std::string vec(Vec3 v) { return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")"; }

std::string json_quote(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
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

}  // namespace engine::detail
