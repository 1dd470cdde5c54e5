/*
 * Checks speech synthesis from request to audio clip. A request is worked on in the background and
 * changes state only when the engine settles that work, so the tests start one, settle, and then
 * read the clip or the error. Success, failure and cancelling all end in done().
 */
#include "platform/speech.h"

#include <gtest/gtest.h>

#include "engine/host/engine.h"

namespace {

// Waits for the synthesis as a headless frame does.
engine::SpeechRequestPtr spoken(std::string text, std::string voice = "ko") {
    auto request = engine::synthesize_speech(std::move(text), std::move(voice));
    engine::detail::settle_background_work();
    return request;
}

TEST(Speech, AKoreanSentenceOfTwentyFiveSyllablesTakesAboutFourSeconds) {
    const auto request = spoken("오늘은 새로운 시작을 위한 좋은 날입니다 마음을 열고 기다리세요");
    ASSERT_TRUE(request->done());
    ASSERT_FALSE(request->has_error()) << request->error();
    const engine::AudioClipRef& clip = request->clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sample_rate, 22050);
    // Accepts 3 to 6 seconds.
    EXPECT_NEAR(clip->length_s, 4.5, 1.5);
    // The length follows from the sample count: 99,225 samples at 22,050 a second are 4.5 s.
    EXPECT_DOUBLE_EQ(clip->length_s, static_cast<double>(clip->samples.size()) / clip->sample_rate);
    EXPECT_TRUE(clip->path.starts_with("speech/")) << clip->path;
}

TEST(Speech, AResultIsSeenOnlyAfterAPoll) {
    const auto request = engine::synthesize_speech("별");
    // Holds even if the synthesis has already finished, because its result is handed over only by
    // the settling below; otherwise this check would depend on timing.
    EXPECT_FALSE(request->done());
    EXPECT_EQ(engine::speech_requests_in_flight(), 1u);
    engine::detail::settle_background_work();
    EXPECT_TRUE(request->done());
    EXPECT_EQ(engine::speech_requests_in_flight(), 0u);
}

TEST(Speech, FailuresAreErrorsThatSayWhatIsMissing) {
    const struct {
        const char* text;
        const char* voice;
        const char* error;
    } cases[] = {
        {"별", "no-such-voice", "no voice data for the voice \"no-such-voice\""},
        {"", "ko", "there is no text to read"},
        {" \n\t", "ko", "there is no text to read"},
    };
    for (const auto& c : cases) {
        const auto request = spoken(c.text, c.voice);
        // A failed request is done as well, with an error in place of the clip. White space alone
        // counts as no text.
        ASSERT_TRUE(request->done());
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_FALSE(request->clip());
    }
    EXPECT_FALSE(spoken("별")->has_error()) << "a failure leaves the synthesiser working";
}

TEST(Speech, ACancelledRequestEndsWithoutAClip) {
    const auto request = engine::synthesize_speech(std::string(40, 'a') + " 달 태양 심판 세계");
    // Cancelling does not drop the request: it still has to be settled before it reports done.
    request->cancel();
    engine::detail::settle_background_work();
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->error(), "cancelled");
    EXPECT_FALSE(request->clip());
}

}  // namespace
