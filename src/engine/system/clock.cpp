// Wall-clock time over the C library's time zone support (TZ, /etc/localtime).
#include "platform/clock.h"

#include <ctime>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// File times count from 1601-01-01; Unix time from 1970-01-01: 11644473600 s apart.
constexpr std::int64_t file_time_of_unix_epoch = 116'444'736'000'000'000;

// Rounds down, also before 1970: half a second before the epoch gives -1, where a plain cast would
// give 0.
std::time_t to_time_t(TimePoint t) {
    return static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count());
}

// The C library counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
DateTime from_tm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::tm local_tm(TimePoint t) {
    const std::time_t secs = to_time_t(t);
    std::tm tm{};
    // localtime_r need not read TZ itself, so this makes a changed zone take effect.
    tzset();
    localtime_r(&secs, &tm);
    return tm;
}

}  // namespace

TimePoint utc_now() { return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now()); }

DateTime to_utc_time(TimePoint t) {
    const std::time_t secs = to_time_t(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return from_tm(tm);
}

DateTime to_local_time(TimePoint t) { return from_tm(local_tm(t)); }

// Seconds east of UTC at that instant, summer time included: two hours ahead gives 7200.
std::int64_t utc_offset_seconds(TimePoint t) { return local_tm(t).tm_gmtoff; }

std::int64_t to_file_time(TimePoint t) { return t.time_since_epoch().count() + file_time_of_unix_epoch; }

TimePoint from_file_time(std::int64_t file_time) {
    if (file_time < 0)
        throw std::out_of_range("file time " + std::to_string(file_time) + " lies before 1601-01-01");
    // With file_time not negative, the subtraction cannot overflow; 0 gives 1601-01-01.
    return TimePoint(Ticks(file_time - file_time_of_unix_epoch));
}

}  // namespace engine
