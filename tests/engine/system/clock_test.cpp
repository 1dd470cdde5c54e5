/*
 * Checks the conversions between 64-bit file times, UTC and local calendar times, and the current
 * time. One file time with a known date serves as the fixed point from which the conversion and
 * zone tests are worked out. The zone tests change the TZ variable of the whole process, so their
 * fixture puts it back after each test.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Sets TZ for the test's duration.
class ZoneTest : public ::testing::Test {
  protected:
    void use_zone(const char* tz) {
        setenv("TZ", tz, 1);
        // The C library keeps the zone it parsed last, so a changed TZ is sure to count only after
        // tzset().
        tzset();
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Read when the fixture is built, before a test body can call use_zone(). Empty means TZ was
    // not set, and TearDown() then removes it instead of setting it to an empty text.
    std::optional<std::string> saved_ =
        getenv("TZ") ? std::optional<std::string>(getenv("TZ")) : std::nullopt;
};

constexpr std::int64_t march_7_2019_0930_utc = 131964246000000000;

TEST(Clock, FileTimesConvertBothWaysExactly) {
    const engine::TimePoint t = engine::from_file_time(march_7_2019_0930_utc);
    EXPECT_EQ(engine::to_utc_time(t), (engine::DateTime{2019, 3, 7, 9, 30, 0}));
    EXPECT_EQ(engine::to_file_time(t), march_7_2019_0930_utc);
    EXPECT_EQ(engine::to_file_time(t + engine::Ticks(1)), march_7_2019_0930_utc + 1);
    EXPECT_EQ(engine::to_utc_time(engine::from_file_time(0)), (engine::DateTime{1601, 1, 1, 0, 0, 0}));
}

TEST(Clock, EveryFileTimeFrom1601OnConvertsAndNoEarlierOne) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(engine::to_utc_time(engine::from_file_time(largest)),
              (engine::DateTime{30828, 9, 14, 2, 48, 5}));
    EXPECT_EQ(engine::to_file_time(engine::from_file_time(largest)), largest);
    for (const std::int64_t before_1601 : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()})
        EXPECT_THROW((void)engine::from_file_time(before_1601), std::out_of_range) << before_1601;
}

TEST(Clock, NowIsTheSystemClock) {
    const auto before = std::chrono::system_clock::now();
    const engine::TimePoint now = engine::utc_now();
    const auto after = std::chrono::system_clock::now();
    // The system clock may be finer than Ticks, so the bounds are rounded outwards. Otherwise a
    // reading cut to whole ticks could fall just below `before`.
    EXPECT_GE(now, std::chrono::floor<engine::Ticks>(before));
    EXPECT_LE(now, std::chrono::ceil<engine::Ticks>(after));
}

TEST_F(ZoneTest, LocalTimeFollowsTheMachinesZone) {
    use_zone("KST-9");
    const engine::TimePoint evening_utc =
        engine::from_file_time(march_7_2019_0930_utc) + std::chrono::hours(11);
    // 09:30 UTC plus 11 hours is 20:30 UTC. Nine hours ahead that is 05:30 on the next day, and
    // five hours behind it is 15:30 on the same day.
    EXPECT_EQ(engine::to_local_time(evening_utc), (engine::DateTime{2019, 3, 8, 5, 30, 0}));
    EXPECT_EQ(engine::utc_offset_seconds(evening_utc), 9 * 3600);
    use_zone("EST5");
    EXPECT_EQ(engine::to_local_time(evening_utc), (engine::DateTime{2019, 3, 7, 15, 30, 0}));
    EXPECT_EQ(engine::utc_offset_seconds(evening_utc), -5 * 3600);
}

}  // namespace
