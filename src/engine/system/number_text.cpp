// Numbers as text and back (platform/number_text.h): std::to_chars and std::from_chars where the
// standard library has them for floating point (__cpp_lib_to_chars), else the portable versions of
// engine/system/number_text.h.
//
// The portable shortest text: the fewest significant digits that read back as the value (printf's
// "%.Ne", correctly rounded, for N = 1, 2, ...), then laid out as to_chars does: scientific
// ("1.5e+20", at least two exponent digits) or fixed ("0.0015", "150"; a whole number in fixed form
// is written exactly, "123456789012345683968"), whichever is shorter, fixed on a tie.
//
// Libraries: the C library (snprintf, strtod, strtof) in the "C" locale the programs keep.
#include "platform/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/system/number_text.h"

namespace engine {
namespace detail {
namespace {

template <typename Number>
bool reads_back(const char* text, Number v) {
    if constexpr (std::is_same_v<Number, float>)
        return std::strtof(text, nullptr) == v;
    else
        return std::strtod(text, nullptr) == v;
}

template <typename Number>
std::string shortest(Number v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // The fewest digits that read back: "-d.ddde-XX".
    char scientific[48];
    for (int digits = 1; digits <= std::numeric_limits<Number>::max_digits10; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(v));
        if (reads_back(scientific, v)) break;
    }
    const std::string text = scientific;
    const std::size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    if (mantissa.size() > 1) mantissa.erase(1, 1);  // the point
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int count = static_cast<int>(mantissa.size());

    std::string sci = mantissa.substr(0, 1);
    if (count > 1) sci += "." + mantissa.substr(1);
    char exponent_text[16];
    std::snprintf(exponent_text, sizeof exponent_text, "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    sci += exponent_text;

    std::string fixed;
    if (exponent >= count - 1) {  // a whole number: its exact digits
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
    } else {
        fixed = "0." + std::string(-exponent - 1, '0') + mantissa;
    }
    const std::string sign = negative ? "-" : "";
    return sign + (fixed.size() <= sci.size() ? fixed : sci);
}

}  // namespace

std::string portable_shortest_text(float v) { return shortest(v); }
std::string portable_shortest_text(double v) { return shortest(v); }

bool portable_read_number(std::string_view text, double& out) {
    const std::string_view unsigned_part = text.substr(text.starts_with('-') ? 1 : 0);
    if (unsigned_part.empty()) return false;
    const char first = unsigned_part[0];
    const bool digit_or_point = (first >= '0' && first <= '9') || first == '.';
    const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    if (!digit_or_point && !word) return false;  // blanks, '+', a second sign
    if (unsigned_part.size() > 1 && first == '0' && (unsigned_part[1] == 'x' || unsigned_part[1] == 'X'))
        return false;              // hexadecimal: std::from_chars reads only the "0"
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    out = value;
    return true;
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)

namespace {

template <typename Number>
std::string standard_shortest(Number v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string shortest_text(float v) { return standard_shortest(v); }
std::string shortest_text(double v) { return standard_shortest(v); }

bool read_number(std::string_view text, double& out) {
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

#else

std::string shortest_text(float v) { return detail::portable_shortest_text(v); }
std::string shortest_text(double v) { return detail::portable_shortest_text(v); }
bool read_number(std::string_view text, double& out) { return detail::portable_read_number(text, out); }

#endif

}  // namespace engine
