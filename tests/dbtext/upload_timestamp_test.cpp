// Which texts are upload moments: whole seconds as the upload tools write them, from 2000 to 100
// years after now.
#include "dbtext/upload_timestamp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

TEST(UploadTimestamp, OnlyDigitsOfASecondFromTheYear2000To100YearsAheadAreUploadMoments) {
    const system_clock::time_point now = system_clock::time_point{} + seconds(1'750'000'000);
    const std::string last =
        std::to_string(std::chrono::floor<seconds>(now + std::chrono::years(100)).time_since_epoch().count());
    struct Case {
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {"1750000000", true},
        {"1749967600", true},  // the tools' count in a zone east of UTC
        {"946684800", true},   // 2000-01-01 00:00 UTC
        {last, true},
        {"946684799", false},
        {std::to_string(std::stoll(last) + 1), false},
        {"0", false},
        {"1", false},
        {"99999999999999999999", false},  // beyond 64 bits
        {"01750000000", false},
        {"+1750000000", false},
        {"-1", false},
        {"1750000000\n", false},
        {" 1750000000", false},
        {"1750000000.5", false},
        {"", false},
        {"<html>", false},
    };
    for (const Case& c : cases) EXPECT_EQ(dbtext::is_upload_timestamp(c.text, now), c.taken) << c.text;
}

}  // namespace
