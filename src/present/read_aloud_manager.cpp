/*
 * Runs one reading at a time as a routine that takes the mode from IDLE through BUSY to PLAYING
 * and back. While BUSY the pending synthesis is held in request_, and while PLAYING the sound is
 * held in clip_, so halt() can end either stage by checking which one is set. set_mode() changes
 * the mode and the button label together, which keeps the two in step.
 */
#include "present/read_aloud_manager.h"

#include <cstdio>

#include "platform/log.h"
#include "platform/object.h"

void Read_aloud_manager::describe(engine::TypeBuilder<Read_aloud_manager>& t) {
    t.field("label_button", &Read_aloud_manager::label_button)
        .field("audio_source", &Read_aloud_manager::audio_source)
        .field("voice", &Read_aloud_manager::voice);
}

void Read_aloud_manager::created() { set_mode(MODE::IDLE); }

// Leaving the screen: the labels may already be gone, so only the sound and the synthesis stop.
void Read_aloud_manager::destroyed() { halt(); }

void Read_aloud_manager::onClick_read_aloud(const std::string& text) {
    if (mode != MODE::IDLE) {
        stop();
        return;
    }
    launch(IEnum_read(text), "IEnum_read");
}

void Read_aloud_manager::stop() {
    if (mode == MODE::IDLE) return;
    // The routine must end before halt() clears request_, because its wait condition dereferences
    // request_ each time it is checked.
    stop_all_routines();
    halt();
    engine::log("read aloud: stopped");
    set_mode(MODE::IDLE);
}

void Read_aloud_manager::halt() {
    if (request_) request_->cancel();
    if (clip_) engine::stop_clip(*clip_);
    request_.reset();
    clip_.reset();
}

engine::Routine Read_aloud_manager::IEnum_read(std::string text) {
    set_mode(MODE::BUSY);
    request_ = engine::synthesize_speech(std::move(text), voice);
    co_await engine::wait_until([&] { return request_->done(); });
    // Taking the request out of the member leaves halt() nothing to cancel once the synthesis is
    // done.
    const engine::SpeechRequestPtr request = std::move(request_);
    if (request->has_error()) {
        engine::log("read aloud: failed: " + request->error());
        set_mode(MODE::IDLE);
        if (notify_failure) notify_failure(text_failed);
        co_return;
    }
    clip_ = request->clip();
    char length[32];
    std::snprintf(length, sizeof length, "%.2f", clip_->length_s);
    engine::log("read aloud: clip \"" + clip_->path + "\" of " + length + " s");
    if (audio_source) audio_source->play_one_shot(clip_);
    set_mode(MODE::PLAYING);
    co_await engine::wait(clip_->length_s);
    clip_.reset();
    engine::log("read aloud: finished");
    set_mode(MODE::IDLE);
}

void Read_aloud_manager::set_mode(MODE m) {
    mode = m;
    if (!label_button) return;
    label_button->text = m == MODE::IDLE ? text_idle : m == MODE::BUSY ? text_busy : text_playing;
}
