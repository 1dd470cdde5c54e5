// Wall-clock time: UTC now, local time, Windows file time both ways, the local calendar date.
// Times are kept in 100-nanosecond ticks, the unit of file times, so that every file time from
// 1601 on converts exactly.
#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace engine {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

[[nodiscard]] TimePoint utc_now();
[[nodiscard]] DateTime to_utc_time(TimePoint t);
[[nodiscard]] DateTime to_local_time(TimePoint t);  // the machine's time zone (TZ) at that moment
// The local zone's offset from UTC at that moment, in seconds, east positive (UTC+9: 32400).
[[nodiscard]] std::int64_t utc_offset_seconds(TimePoint t);

// Windows file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC, from 0 to the largest
// 64-bit value (30828-09-14). from_file_time throws std::out_of_range for a negative one.
[[nodiscard]] std::int64_t to_file_time(TimePoint t);
[[nodiscard]] TimePoint from_file_time(std::int64_t file_time);

}  // namespace engine
