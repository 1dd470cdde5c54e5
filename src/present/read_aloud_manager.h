// Read_aloud_manager: reads a text aloud through an AudioSource, one tap to start and one to stop.
//
// A tap while idle synthesises the text in the background (the button's label shows that it is
// busy), then plays the clip and logs its length; a tap while busy or playing stops it, and so does
// the end of the component (leaving the screen). A failure (no voice data, a synthesis error) logs
// the reason and hands a short text to `notify_failure` for the screen to show; nothing else
// changes. The component sits on the object of the screen that owns the button; the screen's own
// tap handler calls onClick_read_aloud with the text.
#pragma once

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/speech.h"
#include "platform/ui.h"
#include "platform/world.h"

class Read_aloud_manager : public engine::Component {
  public:
    enum class MODE { IDLE = 0, BUSY = 1, PLAYING = 2 };

    static constexpr const char* text_idle = "듣기";
    static constexpr const char* text_busy = "준비 중";
    static constexpr const char* text_playing = "멈춤";
    static constexpr const char* text_failed = "소리로 읽어 드릴 수 없습니다";

    engine::UILabel* label_button = nullptr;  // the speaker button's label: its state
    engine::AudioSource* audio_source = nullptr;
    std::string voice = "ko";
    std::function<void(const std::string&)> notify_failure;  // run time; unset: failures are only logged

    MODE mode = MODE::IDLE;

    static void describe(engine::TypeBuilder<Read_aloud_manager>& t);
    void created() override;
    void destroyed() override;

    // Idle: starts reading `text`. Busy or playing: stops.
    void onClick_read_aloud(const std::string& text);
    // Stops the synthesis or the clip, if any, and goes back to idle.
    void stop();

  private:
    engine::Routine IEnum_read(std::string text);
    void set_mode(MODE m);
    void halt();  // cancels the synthesis and silences the clip

    engine::SpeechRequestPtr request_;
    engine::AudioClipRef clip_;
};
