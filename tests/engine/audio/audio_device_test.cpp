/*
 * Checks how one-shot sounds are mixed, decoded, recorded and stopped on an SDL audio device. The
 * tests play clips through one source and then compare up to three views of the result: the
 * engine's list of played clips, the device's counts of mixing channels and decoded clips, and the
 * log lines the sink caught. The list grows with each play request, while channels and decoded
 * sounds need an open device and a clip that decodes.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/engine.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/paths.h"
#include "platform/world.h"
#include "support/temp_dir.h"

namespace {

// A mono 16-bit WAV file of a 440 Hz tone.
std::string tone_wav(double seconds) {
    engine::AudioClip tone;
    tone.sample_rate = 22050;
    // For 2 s at 22050 Hz this is 44100 samples. The amplitude of 8000 used below stays well
    // inside the 16-bit limit of 32767.
    const auto samples = static_cast<std::uint32_t>(seconds * tone.sample_rate);
    for (std::uint32_t i = 0; i < samples; ++i)
        tone.samples.push_back(
            static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / tone.sample_rate)));
    return engine::detail::wav_image(tone);
}

// A headless engine over assets with sounds/tone.wav (2 s) and sounds/broken.ogg, an object "/speaker"
// with an AudioSource, and the audio device open on SDL's dummy driver.
class AudioDevice : public testing::Test {
  protected:
    test_support::TempDir assets, data;
    std::vector<std::string> lines;
    std::optional<engine::detail::HeadlessEngine> engine;
    engine::AudioSource* source = nullptr;

    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment. The variable has
        // to be set before the device opens, as SDL reads it then.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(assets.path() / "sounds");
        assets.write("sounds/tone.wav", tone_wav(2));
        assets.write("sounds/broken.ogg", "OggS, or so it says");
        engine.emplace(
            engine::detail::HeadlessEngine::Options{.assets_dir = assets.path(), .data_dir = data.path()});
        source = engine::create_object("speaker")->add_component<engine::AudioSource>();
        // Set before the device opens, so a line logged while opening would land in lines too.
        engine::set_log_sink([this](std::string_view line) { lines.emplace_back(line); });
        ASSERT_TRUE(engine::detail::open_audio_device());
    }
    void TearDown() override {
        // Some tests have closed the device already, so a second close has to be harmless. The
        // sink captures this and is removed before the fixture goes.
        engine::detail::close_audio_device();
        engine.reset();
        engine::set_log_sink(nullptr);
    }
};

TEST_F(AudioDevice, OneShotsOnOneSourceOverlap) {
    const auto clip = engine::load_audio_clip("sounds/tone.wav");
    source->play_one_shot(clip);
    source->play_one_shot(clip, 0.5f);
    EXPECT_EQ(engine::played_clips().size(), 2u);
    EXPECT_EQ(engine::detail::mixing_channel_count(), 2);
    EXPECT_EQ(engine::detail::decoded_clip_count(), 1u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AudioDevice, OneShotsTakeMoreChannelsUpToSixtyFour) {
    const auto clip = engine::load_audio_clip("sounds/tone.wav");
    for (int i = 0; i < 64; ++i) source->play_one_shot(clip);
    EXPECT_EQ(engine::detail::mixing_channel_count(), 64);
    EXPECT_TRUE(lines.empty());
    // The 65th play finds no free channel: it is logged and makes no sound, yet it still enters
    // the played list.
    source->play_one_shot(clip);
    EXPECT_EQ(engine::detail::mixing_channel_count(), 64);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("all 64 channels are playing"), std::string::npos) << lines[0];
    EXPECT_EQ(engine::played_clips().size(), 65u);
}

TEST_F(AudioDevice, UnloadingAnUnusedClipFreesItsDecodedSound) {
    auto clip = engine::load_audio_clip("sounds/tone.wav");
    source->play_one_shot(clip);
    EXPECT_NEAR(clip->length_s, 2, 0.01);
    clip.reset();
    EXPECT_EQ(engine::detail::decoded_clip_count(), 1u);  // the cache still holds it
    // With the test's own reference gone, only the cache holds the clip, so it counts as unused
    // although its 2 s have not played out. Its channel ends with it.
    EXPECT_EQ(engine::unload_unused_assets(), 1u);
    EXPECT_EQ(engine::detail::decoded_clip_count(), 0u);
    EXPECT_EQ(engine::detail::mixing_channel_count(), 0);
}

TEST_F(AudioDevice, AClipThatCannotBeDecodedLogsOnceAndStaysSilent) {
    const auto broken = engine::load_audio_clip("sounds/broken.ogg");
    source->play_one_shot(broken);
    // The second play adds no log line, yet both plays are recorded.
    source->play_one_shot(broken);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"/speaker\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("sounds/broken.ogg"), std::string::npos) << lines[0];
    EXPECT_EQ(engine::detail::mixing_channel_count(), 0);
    EXPECT_EQ(engine::played_clips().size(), 2u);
}

TEST_F(AudioDevice, ReopenedDeviceDecodesClipsAgain) {
    const auto clip = engine::load_audio_clip("sounds/tone.wav");
    source->play_one_shot(clip);
    engine::detail::close_audio_device();
    EXPECT_EQ(engine::detail::decoded_clip_count(), 0u);
    ASSERT_TRUE(engine::detail::open_audio_device());
    source->play_one_shot(clip);
    EXPECT_EQ(engine::detail::decoded_clip_count(), 1u);
    // One channel rather than two, because closing the device ended the first play.
    EXPECT_EQ(engine::detail::mixing_channel_count(), 1);
}

TEST_F(AudioDevice, WithoutADeviceItLogsOneLineAndOnlyRecordsPlays) {
    engine::detail::close_audio_device();
    // Copied into a string, because the setenv() below may invalidate the pointer from getenv().
    // SetUp() made sure that the variable exists.
    const std::string driver = getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool opened = engine::detail::open_audio_device();
    // Put back before the checks, since a failing ASSERT returns at once and would leave the bad
    // driver to later tests.
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_FALSE(opened);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no audio device"), std::string::npos) << lines[0];
    source->play_one_shot(engine::load_audio_clip("sounds/tone.wav"));
    EXPECT_EQ(engine::played_clips().size(), 1u);
    EXPECT_EQ(engine::detail::decoded_clip_count(), 0u);
}

TEST_F(AudioDevice, EveryShippedSoundDecodes) {
    engine::set_assets_dir(TAROT_SOURCE_ASSETS);
    std::size_t count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TAROT_SOURCE_ASSETS) / "sounds")) {
        const std::string path = "sounds/" + entry.path().filename().string();
        const auto clip = engine::load_audio_clip(path);
        ASSERT_TRUE(clip) << path;
        source->play_one_shot(clip);
        EXPECT_GT(clip->length_s, 0) << path;
        ++count;
    }
    // Without this check an empty sounds folder would pass.
    EXPECT_GT(count, 0u);
    EXPECT_EQ(engine::detail::decoded_clip_count(), count);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(AudioDevice, AClipMadeInMemoryPlaysAndStopsWhenAsked) {
    auto made = std::make_shared<engine::AudioClip>();
    made->path = "speech/test";
    made->sample_rate = 22050;
    // 22050 * 3 samples last 3 s at this rate, which matches the length_s set by hand, as no file
    // stands behind this clip.
    made->samples.assign(22050 * 3, 1000);
    made->length_s = 3;
    const auto tone = engine::load_audio_clip("sounds/tone.wav");
    source->play_one_shot(made);
    source->play_one_shot(tone);
    EXPECT_EQ(engine::detail::mixing_channel_count(), 2);
    engine::stop_clip(*made);
    EXPECT_EQ(engine::detail::mixing_channel_count(), 1) << "the other sound goes on";
    // Stopping a clip that no longer plays is allowed, and the played list still ends with the
    // tone.
    engine::stop_clip(*made);
    EXPECT_EQ(engine::played_clips().back().clip_path, "sounds/tone.wav");
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(AudioDevice, StoppingWithoutADeviceDoesNothing) {
    engine::detail::close_audio_device();
    const auto tone = engine::load_audio_clip("sounds/tone.wav");
    source->play_one_shot(tone);
    // The play was recorded without a channel, so there is nothing to stop, and the record stays.
    engine::stop_clip(*tone);
    EXPECT_EQ(engine::played_clips().size(), 1u);
}

}  // namespace
