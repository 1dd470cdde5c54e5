/*
 * Tests the form first and the range last, so that the number is parsed only from digits without a
 * leading zero.
 */
#include "dbtext/upload_timestamp.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace dbtext {

namespace {

constexpr std::int64_t year_2000 = 946'684'800;  // 2000-01-01 00:00 UTC in Unix seconds

}  // namespace

bool is_upload_timestamp(std::string_view text, std::chrono::system_clock::time_point now) {
    if (text.empty() || text.front() == '0') return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc{} || end != text.data() + text.size()) return false;  // beyond 64 bits
    // A chrono year is a fixed 365.2425 days, so 100 years are 3155695200 seconds; both bounds
    // themselves are accepted.
    const auto latest = std::chrono::floor<std::chrono::seconds>(now + std::chrono::years(100));
    return seconds >= year_2000 && seconds <= latest.time_since_epoch().count();
}

}  // namespace dbtext
