/*
 * Checks a video decoder against small clips written to temporary directories: which frame is on
 * show at a time, when the length is known, what rewinding does, how much gets decoded and why a
 * file is refused. Times go in as ticks through at(), advance_to() picks the frame, and
 * write_rgba() decodes it into a texture whose middle pixel shows() judges. Picking and decoding
 * are separate steps, so one test counts decoded frames between the two calls.
 */
#include "engine/video/video_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/video/test_clip.h"
#include "platform/routine.h"
#include "support/temp_dir.h"

namespace {

using engine::detail::VideoDecoder;
using engine::detail::VideoError;
using test_clip::Rgb;

constexpr Rgb red{230, 20, 20}, green{20, 200, 40}, blue{30, 40, 220};

std::int64_t at(double seconds) { return engine::seconds_to_ticks(seconds); }

// The colour of the frame's middle pixel, each channel within `tolerance` of the expected one.
testing::AssertionResult shows(const engine::Texture& t, Rgb expected, int tolerance = 12) {
    if (t.rgba.empty()) return testing::AssertionFailure() << "no pixels";
    // Four bytes per pixel, rows without padding: in a 32 x 48 frame the middle is row 24, column
    // 16, so the index is (24 * 32 + 16) * 4 = 3136.
    const std::size_t i = (static_cast<std::size_t>(t.height / 2) * t.width + t.width / 2) * 4;
    const int r = t.rgba[i], g = t.rgba[i + 1], b = t.rgba[i + 2];
    if (std::abs(r - expected.r) > tolerance || std::abs(g - expected.g) > tolerance ||
        std::abs(b - expected.b) > tolerance || t.rgba[i + 3] != 255)
        return testing::AssertionFailure() << "pixel (" << r << ", " << g << ", " << b << ", "
                                           << int(t.rgba[i + 3]) << "), expected about (" << int(expected.r)
                                           << ", " << int(expected.g) << ", " << int(expected.b) << ", 255)";
    return testing::AssertionSuccess();
}

// A clip of 0.5 s of red, then green, then blue (10 frames a second, a key frame at each colour).
class VideoDecoderClip : public testing::Test {
  protected:
    test_support::TempDir dir;
    // Members are initialised in the order they are declared, so dir has to stay above this line,
    // which uses its path.
    std::filesystem::path clip = dir.path() / "clip.webm";
    void SetUp() override { test_clip::write(clip, {.colours = {red, green, blue}}); }
};

TEST_F(VideoDecoderClip, ShowsEachFrameFromItsTimeUntilTheNext) {
    VideoDecoder decoder(clip);
    EXPECT_EQ(decoder.width(), 32);
    EXPECT_EQ(decoder.height(), 48);
    // Times lie on either side of a colour change: frame 4 lasts from 0.4 s up to 0.5 s, so 0.49 s
    // is still red, while 0.5 s belongs to frame 5, the first green one.
    const struct {
        double seconds;
        Rgb colour;
    } steps[] = {{0, red}, {0.49, red}, {0.5, green}, {0.99, green}, {1.0, blue}, {1.49, blue}};
    engine::Texture texture;
    for (const auto& step : steps) {
        decoder.advance_to(at(step.seconds));
        decoder.write_rgba(texture);
        EXPECT_TRUE(shows(texture, step.colour)) << "at " << step.seconds << " s";
    }
    EXPECT_EQ(texture.width, 32);
    EXPECT_EQ(texture.rgba.size(), 32u * 48u * 4u);
}

TEST_F(VideoDecoderClip, KnowsItsLengthOnceTheLastFrameIsDecoded) {
    VideoDecoder decoder(clip);
    EXPECT_FALSE(decoder.length());
    decoder.advance_to(at(1.4));
    // The last of the 15 frames starts at 1.4 s and lasts 0.1 s, which makes 1.5 s. ASSERT ends
    // the test if there is no length, as the next line dereferences it.
    ASSERT_TRUE(decoder.length());
    EXPECT_EQ(*decoder.length(), at(1.5));
    EXPECT_FALSE(decoder.ended_by(at(1.49)));
    EXPECT_TRUE(decoder.ended_by(at(1.5)));
}

TEST_F(VideoDecoderClip, RewindingShowsTheFirstFrameAgain) {
    VideoDecoder decoder(clip);
    decoder.advance_to(at(1.2));
    decoder.rewind();
    EXPECT_TRUE(decoder.advance_to(0));
    engine::Texture texture;
    decoder.write_rgba(texture);
    EXPECT_TRUE(shows(texture, red));
}

TEST(VideoDecoder, ReadsWithoutDecodingAndDecodesFromTheLastKeyFrameWhenAFrameIsWanted) {
    test_support::TempDir dir;
    const auto clip = dir.path() / "long.webm";
    test_clip::write(clip, {.colours = {red, green, blue, red, green, blue}});  // a key frame every 5
    VideoDecoder decoder(clip);
    engine::Texture texture;
    // The frame is the time times ten, rounded down: 0.75 s is frame 7 and its key frame is 5, so
    // three are decoded. Counts add up from row to row, so the order matters: 5 by 2.05 s, then
    // four more make 9.
    const struct {
        double seconds;
        std::int64_t decoded;  // frames decoded since opening
        Rgb colour;
    } steps[] = {
        {0.75, 3, green},  // frames 5 (key), 6 and 7; 0 to 4 were skipped
        {0.85, 4, green},  // only frame 8
        {0.85, 4, green},  // the same frame again: nothing
        {2.05, 5, green},  // frame 20 is a key frame: 9 to 19 were skipped
        {2.45, 9, green},  // 21 to 24
        {2.55, 10, blue},
    };
    for (const auto& step : steps) {
        const std::int64_t before = decoder.frames_decoded();
        decoder.advance_to(at(step.seconds));
        EXPECT_EQ(decoder.frames_decoded(), before) << "advancing to " << step.seconds << " s decoded";
        decoder.write_rgba(texture);
        EXPECT_EQ(decoder.frames_decoded(), step.decoded) << "at " << step.seconds << " s";
        EXPECT_TRUE(shows(texture, step.colour)) << "at " << step.seconds << " s";
    }
}

TEST(VideoDecoder, AdvancingWithinTheFrameOnShowChangesNothing) {
    test_support::TempDir dir;
    const auto clip = dir.path() / "clip.webm";
    test_clip::write(clip, {.colours = {red, green}});
    VideoDecoder decoder(clip);
    // True because no frame was on show before. Frame 0 lasts until 0.1 s, so 0.09 s changes
    // nothing, while 0.1 s is the start of frame 1.
    EXPECT_TRUE(decoder.advance_to(at(0.05)));
    EXPECT_FALSE(decoder.advance_to(at(0.09)));
    EXPECT_TRUE(decoder.advance_to(at(0.1)));
}

TEST(VideoDecoder, RefusesFilesItCannotPlayWithTheReason) {
    test_support::TempDir dir;
    const auto mpeg4 = dir.path() / "mpeg4.mkv";
    test_clip::write(mpeg4, {.encoder = "mpeg4", .colours = {red}});
    const struct {
        const char* name;
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {"a missing file", dir.path() / "none.webm", "No such file or directory"},
        {"garbage", dir.write("garbage.webm", std::string(4096, '\x5a')), "Invalid data"},
        {"an empty file", dir.write("empty.webm", ""), "Invalid data"},
        {"MPEG-4 video in Matroska", mpeg4, "codec \"V_MPEG4/ISO/ASP\": only VP9"},
    };
    for (const auto& c : cases) {
        try {
            // The constructor has to throw; reaching the next line means that the file was
            // accepted.
            VideoDecoder decoder(c.file);
            ADD_FAILURE() << c.name << " opened";
        } catch (const VideoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
