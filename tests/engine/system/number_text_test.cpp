/*
 * Checks number formatting and parsing in two forms, the engine's general functions and the
 * portable ones, against fixed tables and against std::to_chars. The tables pin down the notation
 * and the rejected inputs, while random bit patterns cover the range of magnitudes. A last test
 * joins both directions by formatting a double and parsing it back to the same value. The random
 * generators have fixed seeds, so a failing value turns up again on the next run.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/system/number_text.h"

namespace {

using engine::detail::portable_read_number;
using engine::detail::portable_shortest_text;

// The reference text. to_chars without a format or precision gives the shortest text that reads
// back as the same value. It writes no terminating zero, so the string is built from the buffer's
// start to the returned end.
template <typename Number>
std::string standard_text(Number v) {
    // The shortest form of a float or double needs far fewer than 400 characters, so the
    // conversion cannot run out of room.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

struct TextCase {
    double value;
    const char* text;
};

TEST(NumberText, ShortestTextIsTheFewestDigitsInTheShorterNotation) {
    // The notation with fewer characters wins, and a tie goes to the plain one. 100000 takes six
    // characters against five for 1e+05, so the exponent is used; 0.001 and 1e-03 both take five,
    // so 0.001 stays.
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {1, "1"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100000, "1e+05"},
        {12345, "12345"},
        {0.0001, "1e-04"},
        {0.001, "0.001"},
        {1e22, "1e+22"},
        {1.5e300, "1.5e+300"},
        {5e-324, "5e-324"},
        {123456789012345678901.0, "123456789012345683968"},  // a whole number, written exactly
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(engine::shortest_text(c.value), c.text) << c.text;
        EXPECT_EQ(portable_shortest_text(c.value), c.text) << c.text;
    }
    EXPECT_EQ(engine::shortest_text(0.1f), "0.1");
    EXPECT_EQ(portable_shortest_text(0.1f), "0.1");
    // A float has 24 significant bits, so 16777217, which is 2^24 + 1, is already rounded to
    // 16777216 before the call.
    EXPECT_EQ(portable_shortest_text(16777217.0f), "16777216");
    // How a NaN with its sign flipped is written is taken from the standard library here instead
    // of being spelled out.
    EXPECT_EQ(portable_shortest_text(-std::numeric_limits<float>::quiet_NaN()),
              standard_text(-std::numeric_limits<float>::quiet_NaN()));
}

// The browser build uses the portable texts: they must be the standard library's, bit pattern for
// bit pattern, over values of every magnitude.
TEST(NumberText, PortableTextsMatchTheStandardLibraryOnRandomValues) {
    std::mt19937_64 bits(20240611);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        // Using raw bits as the value spreads the exponents over their whole range and can also
        // give infinities and NaNs. Texts are compared, not numbers, so a NaN needs no special
        // care.
        const auto d = std::bit_cast<double>(bits());
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        ASSERT_EQ(portable_shortest_text(d), standard_text(d)) << standard_text(d);
        ASSERT_EQ(portable_shortest_text(f), standard_text(f)) << standard_text(f);
        // The values the app writes: coordinates, seconds, scales.
        const float near =
            static_cast<float>(static_cast<std::int64_t>(bits() % 2000001) - 1000000) / 1000.0f;
        // The remainder runs from 0 to 2000000, so near lies between -1000 and 1000 in steps of a
        // thousandth. A remainder of 1001500, for example, gives 1.5.
        ASSERT_EQ(portable_shortest_text(near), standard_text(near)) << standard_text(near);
        compared += 3;
    }
    EXPECT_EQ(compared, 600000);
}

struct ReadCase {
    const char* text;
    bool reads;
    double value;
};

TEST(NumberText, ReadNumberTakesTheWholeTextAsFromCharsDoes) {
    // A valid beginning is not enough. "0x10" and "1x" start with a readable digit but fail
    // because of what follows, and "1e999" fails because it is too large for a double.
    const ReadCase cases[] = {
        {"0", true, 0},
        {"-1.5", true, -1.5},
        {"2.5e3", true, 2500},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1E-2", true, 0.01},
        {"inf", true, std::numeric_limits<double>::infinity()},
        {"", false, 0},
        {"-", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1x", false, 0},
        {"0x10", false, 0},
        {"--1", false, 0},
        {".", false, 0},
        {"e5", false, 0},
        {"1e999", false, 0},
        {"abc", false, 0},
    };
    for (const ReadCase& c : cases) {
        for (const bool portable : {false, true}) {
            // No case has -7 as its value, so finding it afterwards proves that a failed read left
            // the output untouched.
            double out = -7;
            const bool read = portable ? portable_read_number(c.text, out) : engine::read_number(c.text, out);
            EXPECT_EQ(read, c.reads) << '"' << c.text << "\" portable=" << portable;
            EXPECT_EQ(out, c.reads ? c.value : -7) << '"' << c.text << "\" portable=" << portable;
        }
    }
}

TEST(NumberText, ReadNumberReadsBackEveryShortestText) {
    std::mt19937_64 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const auto d = std::bit_cast<double>(bits());
        if (d != d) continue;  // NaN compares unequal to itself
        double out = 0;
        // The text comes from the general function and is read by the portable one, so the two
        // must agree with each other and not only with themselves.
        ASSERT_TRUE(portable_read_number(engine::shortest_text(d), out)) << engine::shortest_text(d);
        ASSERT_EQ(out, d) << engine::shortest_text(d);
    }
}

}  // namespace
