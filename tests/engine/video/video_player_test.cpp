/*
 * Runs video players inside a headless engine and checks what they put on a mesh renderer's
 * material and on a UI texture widget. The fixture writes a clip and collects log lines, start()
 * writes a scene around the given player fields, builds the engine and loads the scene, and
 * stepping frames then moves the players' clocks. A texture's pixels are made only when a test
 * asks for them through has_pixels(), as drawing would. The last test leaves the engine out and
 * decodes the shipped intro directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets_internal.h"
#include "engine/host/engine.h"
#include "engine/video/test_clip.h"
#include "engine/video/video_decoder.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/video.h"
#include "platform/world.h"
#include "support/temp_dir.h"

namespace {

using test_clip::Rgb;

constexpr Rgb red{230, 20, 20}, green{20, 200, 40}, blue{30, 40, 220};

bool near(int a, int b) { return std::abs(a - b) <= 12; }

// Makes the frame on show, as a renderer drawing it would.
testing::AssertionResult has_pixels(engine::Texture& t) {
    std::string error;
    if (!engine::detail::load_texture_pixels(t, error)) return testing::AssertionFailure() << error;
    return testing::AssertionSuccess();
}

// The colour of the texture's middle pixel is about `expected`.
testing::AssertionResult shows(const engine::TextureRef& t, Rgb expected) {
    if (!t) return testing::AssertionFailure() << "no texture";
    // The pixels have to be made before the reads below, which index straight into the buffer.
    if (auto made = has_pixels(*t); !made) return made;
    const std::size_t i = (static_cast<std::size_t>(t->height / 2) * t->width + t->width / 2) * 4;
    if (near(t->rgba[i], expected.r) && near(t->rgba[i + 1], expected.g) && near(t->rgba[i + 2], expected.b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << int(t->rgba[i]) << ", " << int(t->rgba[i + 1]) << ", "
                                       << int(t->rgba[i + 2]) << ")";
}

// A scene "video" with a quad "/screen" (renderer and player) and a UI texture "/ui/picture" (player),
// built over a clip of 0.5 s of red, then green, then blue (10 frames a second).
class VideoPlayerScene : public testing::Test {
  protected:
    test_support::TempDir assets, data;
    std::vector<std::string> lines;
    // Optional so that a test can build one engine after another; emplace() destroys the old one
    // before it constructs the next.
    std::optional<engine::detail::HeadlessEngine> engine;

    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "video");
        std::filesystem::create_directories(assets.path() / "scenes");
        test_clip::write(assets.path() / "video/colours.webm", {.colours = {red, green, blue}});
        // The sink captures this fixture, so TearDown() has to take it out again. Each view is
        // copied into a string that can outlive the call.
        engine::set_log_sink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The engine goes while the sink is still set, so anything it logs on its way out still
        // lands in lines.
        engine.reset();
        engine::set_log_sink(nullptr);
    }

    // Both arguments are JSON members without the braces, such as "clip": "video/colours.webm",
    // "loop": true, and are pasted in after each player's "type". An empty argument would leave a
    // trailing comma. The default gives the picture a clip that plays, whatever the screen's
    // player is given.
    void start(const std::string& screen_player,
               const std::string& picture_player = R"("clip": "video/colours.webm")") {
        assets.write("scenes/video.json", R"({"objects": [
            {"name": "screen", "components": [
                {"type": "MeshRenderer", "mesh": "quad", "materials": [{"name": "plain", "color": [1, 1, 1, 1]}]},
                {"type": "VideoPlayer", )" + screen_player +
                                              R"(}]},
            {"name": "ui", "components": [{"type": "UIRoot"}], "children": [
                {"name": "picture", "components": [{"type": "UITexture"}, {"type": "VideoPlayer", )" +
                                              picture_player + R"(}]}]}]})");
        engine.emplace(
            engine::detail::HeadlessEngine::Options{.assets_dir = assets.path(), .data_dir = data.path()});
        engine->load_scene_now("video");
    }

    // Nothing is checked here, so the path must name an object that has a player. Look it up again
    // after start(), which replaces the engine and its scene.
    static engine::VideoPlayer& player(const char* path) {
        return *engine::find_object_by_path(path)->get_component<engine::VideoPlayer>();
    }
    static engine::TextureRef screen_texture() {
        return engine::find_object_by_path("/screen")
            ->get_component<engine::MeshRenderer>()
            ->materials.at(0)
            ->texture;
    }
    [[nodiscard]] std::vector<std::string> player_lines() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.find("VideoPlayer") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(VideoPlayerScene, OpensItsClipAndPlaysFromTheFrameItStartsIn) {
    start(R"("clip": "video/colours.webm")");
    // Loading the scene does not show anything yet; the first stepped frame starts the player.
    EXPECT_EQ(player("/screen").texture(), nullptr);
    engine->step_frame();
    EXPECT_TRUE(player("/screen").playing());
    EXPECT_DOUBLE_EQ(player("/screen").clock(), 0);
    EXPECT_TRUE(shows(screen_texture(), red));
}

TEST_F(VideoPlayerScene, StartsByItselfAndChangesFramesAtScaledTimes) {
    // The player starts in frame 1, which opens the clip and plays it at clock 0; at 60 frames a
    // second its clock in frame n is (n - 1) / 60 seconds times the time scale.
    const struct {
        float time_scale;
        int frame;
        Rgb colour;
    } cases[] = {{1, 1, red},   {1, 30, red},    {1, 31, green},    {1, 60, green},
                 {1, 61, blue}, {0.5f, 60, red}, {0.5f, 61, green}, {2, 16, green}};
    // At scale 1, frame 30 is at 29 / 60 = 0.483 s, still red, and frame 31 at 0.5 s, the first
    // green one. At scale 0.5 that takes 60 / 60 * 0.5, so frame 61; at scale 2 it takes 15 / 60 *
    // 2, so frame 16.
    for (const auto& c : cases) {
        start(R"("clip": "video/colours.webm")");
        engine::set_time_scale(c.time_scale);
        engine->step_frames(c.frame);
        EXPECT_TRUE(shows(screen_texture(), c.colour))
            << "time scale " << c.time_scale << ", frame " << c.frame;
        EXPECT_TRUE(player("/screen").playing());
    }
    // Lines are not cleared between the cases, so this covers all of the runs above.
    EXPECT_TRUE(player_lines().empty());
}

TEST_F(VideoPlayerScene, ShowsItsTextureOnTheRendererAndOnTheTextureWidget) {
    start(R"("clip": "video/colours.webm")");
    engine->step_frames(2);
    // Player and renderer hold the same texture rather than equal copies, so a new frame needs no
    // second hand-over.
    EXPECT_EQ(screen_texture(), player("/screen").texture());
    EXPECT_EQ(screen_texture()->width, 32);
    EXPECT_EQ(screen_texture()->height, 48);
    const auto* widget = engine::find_object_by_path("/ui/picture")->get_component<engine::UITexture>();
    EXPECT_EQ(widget->texture, player("/ui/picture").texture());
    EXPECT_TRUE(shows(widget->texture, red));
}

TEST_F(VideoPlayerScene, StaysOnTheLastFrameAtTheEndOfTheClip) {
    start(R"("clip": "video/colours.webm")");
    // Twice the clip's 1.5 s, so the clock is well past the end when the last frame is checked.
    engine->step_seconds(3);
    EXPECT_TRUE(shows(screen_texture(), blue));
    EXPECT_FALSE(player("/screen").playing());
}

TEST_F(VideoPlayerScene, LoopingStartsOverFromTheFirstFrame) {
    start(R"("clip": "video/colours.webm", "loop": true)");
    engine->step_frames(90);  // clock 89 / 60 s: the last frame
    EXPECT_TRUE(shows(screen_texture(), blue));
    engine->step_frame();  // clock 1.5 s: the clip's end, so 0 s of the second round
    EXPECT_TRUE(shows(screen_texture(), red));
    EXPECT_DOUBLE_EQ(player("/screen").clock(), 0);
    // 30 frames from clock 0 reach 0.5 s, exactly where green begins. The 4.5 s below are 3 * 1.5
    // s and lead back to that same point, so a clock that lost even a little time at each wrap
    // would show red.
    engine->step_frames(30);
    EXPECT_TRUE(shows(screen_texture(), green));
    engine->step_seconds(4.5);  // three more rounds
    EXPECT_TRUE(shows(screen_texture(), green));
    EXPECT_TRUE(player("/screen").playing());
}

TEST_F(VideoPlayerScene, ClockStandsStillWhileThePlayerIsDisabled) {
    start(R"("clip": "video/colours.webm")");
    engine->step_frames(20);  // clock 19 / 60 s
    player("/screen").set_enabled(false);
    // If these frames counted, the clock would reach 119 / 60 = 1.98 s, past the end of the clip,
    // and the picture would be blue.
    engine->step_frames(100);
    player("/screen").set_enabled(true);
    engine->step_frames(10);  // 29 frames of play: still red
    EXPECT_TRUE(shows(screen_texture(), red));
    engine->step_frame();
    EXPECT_TRUE(shows(screen_texture(), green));
}

TEST_F(VideoPlayerScene, WaitsForPlayWhenNotPlayingOnStart) {
    start(R"("clip": "video/colours.webm", "play_on_start": false)");
    // Long enough for a player that started by itself to be at 39 / 60 = 0.65 s, with a green
    // picture.
    engine->step_frames(40);
    EXPECT_FALSE(player("/screen").playing());
    EXPECT_EQ(player("/screen").texture(), nullptr);
    player("/screen").play();
    // The clip is not open yet, so the first frame needs a step after play(), unlike in the second
    // call below.
    engine->step_frame();
    EXPECT_TRUE(shows(screen_texture(), red));
    engine->step_frames(30);
    EXPECT_TRUE(shows(screen_texture(), green));
    player("/screen").play();  // open already: from the first frame at once
    EXPECT_TRUE(shows(screen_texture(), red));
    EXPECT_DOUBLE_EQ(player("/screen").clock(), 0);
}

TEST_F(VideoPlayerScene, AClipThatCannotPlayLogsOneLineShowsNothingAndTheSceneGoesOn) {
    const struct {
        const char* name;
        const char* field;
        const char* in_line;
    } cases[] = {
        {"a missing file", R"("clip": "video/none.webm")", "No such file or directory"},
        {"garbage", R"("clip": "video/garbage.webm")", "Invalid data"},
        {"a path outside assets/", R"("clip": "../colours.webm")", "not a path inside assets/"},
        {"no clip", R"("clip": "")", "no clip is set"},
    };
    assets.write("video/garbage.webm", std::string(3000, '\x17'));
    for (const auto& c : cases) {
        // Cleared before start(), so that the count below covers this case alone, including
        // anything logged while loading.
        lines.clear();
        start(c.field);
        // Many frames, to show that the failure is logged once and not again in each frame. They
        // also bring the picture's player to 39 / 60 = 0.65 s, which is why green is expected of
        // it.
        engine->step_frames(40);
        const auto logged = player_lines();
        ASSERT_EQ(logged.size(), 1u) << c.name;
        EXPECT_NE(logged[0].find("/screen"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(c.in_line), std::string::npos) << logged[0];
        EXPECT_EQ(screen_texture(), nullptr) << c.name;
        EXPECT_FALSE(player("/screen").playing());
        EXPECT_EQ(engine::active_scene_name(), "video");
        EXPECT_TRUE(shows(player("/ui/picture").texture(), green)) << c.name << ": the other player went on";
    }
}

// The colour of the texture's pixel in row `y`, column `x`, is about `expected`.
testing::AssertionResult shows_at(const engine::Texture& t, int x, int y, Rgb expected) {
    // Neither the position nor the buffer is checked: the caller makes the pixels first and keeps
    // x and y inside the texture.
    const std::size_t i = (static_cast<std::size_t>(y) * t.width + x) * 4;
    if (near(t.rgba[i], expected.r) && near(t.rgba[i + 1], expected.g) && near(t.rgba[i + 2], expected.b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(t.rgba[i]) << ", "
                                       << int(t.rgba[i + 1]) << ", " << int(t.rgba[i + 2]) << ")";
}

// A 32 x 48 clip (2:3), red with blue stripes 8 wide at either side, on texture widgets of other
// proportions: the frame is cut evenly to the widget's shown proportions, never stretched.
TEST_F(VideoPlayerScene, OnATextureWidgetTheFrameIsCutToTheWidgetsProportionsKeepingItsMiddle) {
    test_clip::write(assets.path() / "video/striped.webm", {.colours = {red}, .edge_width = 8, .edge = blue});
    // A 40 x 120 widget is 1:3, so at the full height of 48 only 16 columns remain, 8 to 23, just
    // without the stripes. A scale of 0.5 turns 64 x 96 into 32 x 96, again 1:3. A 64 x 48 widget
    // is 4:3, so the full width of 32 keeps 24 rows.
    const struct {
        const char* name;
        const char* scale;
        const char* size;
        int width, height;
        bool stripes_shown;
    } cases[] = {
        {"the clip's own proportions, larger", "[1, 1, 1]", R"("width": 64, "height": 96)", 32, 48, true},
        {"narrower: both stripes cut away", "[1, 1, 1]", R"("width": 40, "height": 120)", 16, 48, false},
        {"narrower by its object's scale", "[0.5, 1, 1]", R"("width": 64, "height": 96)", 16, 48, false},
        {"wider: top and bottom cut", "[1, 1, 1]", R"("width": 64, "height": 48)", 32, 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write(
            "scenes/cover.json",
            std::string(R"({"objects": [{"name": "ui", "components": [{"type": "UIRoot"}], "children": [
                        {"name": "picture", "scale": )") +
                c.scale + R"(, "components": [{"type": "UITexture", )" + c.size +
                R"(}, {"type": "VideoPlayer", "clip": "video/striped.webm"}]}]}]})");
        engine.emplace(
            engine::detail::HeadlessEngine::Options{.assets_dir = assets.path(), .data_dir = data.path()});
        engine->load_scene_now("cover");
        engine->step_frames(3);
        const engine::TextureRef& t = player("/ui/picture").texture();
        ASSERT_TRUE(t);
        // The cut size is known as soon as the frame is on show; it is checked again after the
        // pixels are made, which must not change it.
        EXPECT_EQ(t->width, c.width) << "before its pixels are made";
        EXPECT_EQ(t->height, c.height);
        ASSERT_TRUE(has_pixels(*t));
        EXPECT_EQ(t->width, c.width);
        EXPECT_EQ(t->height, c.height);
        EXPECT_EQ(t->rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
        EXPECT_TRUE(shows_at(*t, t->width / 2, t->height / 2, red));
        // One pixel in from each edge. Uncut, columns 1 and 30 lie in the stripes, 0 to 7 and 24
        // to 31; in the 16 wide cut, columns 1 and 14 are the clip's 9 and 22, which are red.
        EXPECT_TRUE(shows_at(*t, 1, t->height / 2, c.stripes_shown ? blue : red));
        EXPECT_TRUE(shows_at(*t, t->width - 2, t->height / 2, c.stripes_shown ? blue : red));
    }
}

TEST(IntroClip, TheShippedIntroDecodesAsAPortraitClip) {
    engine::detail::VideoDecoder decoder(std::filesystem::path(TAROT_SOURCE_ASSETS) / "video/intro.webm");
    EXPECT_EQ(decoder.width(), 540);
    EXPECT_EQ(decoder.height(), 960);
    // The return value is true because this is the first frame put on show; the picture's colours
    // are not checked, just its size.
    EXPECT_TRUE(decoder.advance_to(engine::seconds_to_ticks(2)));
    engine::Texture frame;
    decoder.write_rgba(frame);
    EXPECT_EQ(frame.rgba.size(), 540u * 960u * 4u);
}

}  // namespace
