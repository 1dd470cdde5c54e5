// Speech: a text read aloud, synthesised in the background into an audio clip that an AudioSource
// plays like any other.
//
//   auto speech = engine::synthesize_speech(title + "\n" + meaning);   // Korean voice "ko"
//   co_await engine::wait_until([&] { return speech->done(); });
//   if (speech->has_error()) show_notice(speech->error());
//   else source->play_one_shot(speech->clip());                       // speech->clip()->length_s
//
// One worker thread synthesises one text at a time. The main loop calls speech_poll() once per
// frame; it marks the requests whose synthesis has ended as done(), so a step sequence sees a
// result only between frames. Headless runs hold simulated time while a synthesis runs, as they do
// for web requests, so that a run repeats line for line.
//
// Failures are errors with a text a screen can show: no voice data for the voice, a synthesis
// error, a text with nothing to read, a cancelled request.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/assets.h"

namespace engine {

class SpeechRequest {
  public:
    SpeechRequest(const SpeechRequest&) = delete;
    SpeechRequest& operator=(const SpeechRequest&) = delete;

    // Set by speech_poll() on the main thread once the synthesis has ended. The result below is
    // read only after done().
    [[nodiscard]] bool done() const noexcept { return done_.load(std::memory_order_acquire); }
    [[nodiscard]] bool has_error() const noexcept { return !error_.empty(); }
    [[nodiscard]] const std::string& error() const noexcept { return error_; }  // empty when none
    // Mono 16-bit PCM made in memory, named "speech/N"; its length_s is the spoken time.
    [[nodiscard]] const AudioClipRef& clip() const noexcept { return clip_; }
    [[nodiscard]] const std::string& text() const noexcept { return text_; }

    // Stops the synthesis at its next block (or before it begins); done() then follows with the
    // error "cancelled" and no clip.
    void cancel() noexcept { cancelled_.store(true, std::memory_order_release); }
    [[nodiscard]] bool cancelled() const noexcept { return cancelled_.load(std::memory_order_acquire); }

  private:
    friend class SpeechWorker;  // engine/speech/speech.cpp: synthesises and fills in the result
    SpeechRequest(std::string text, std::string voice) : text_(std::move(text)), voice_(std::move(voice)) {}

    std::string text_;
    std::string voice_;

    // The result, written by the worker before finished_ is set.
    AudioClipRef clip_;
    std::string error_;

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> done_{false};
};

using SpeechRequestPtr = std::shared_ptr<SpeechRequest>;

// Starts synthesising `text` (UTF-8) with the espeak-ng voice `voice`.
[[nodiscard]] SpeechRequestPtr synthesize_speech(std::string text, std::string voice = "ko");

// Main thread, once per frame: marks the requests whose synthesis has ended as done.
void speech_poll();
// Requests started and not yet done (headless runs hold simulated time while this is not 0).
[[nodiscard]] std::size_t speech_requests_in_flight();

}  // namespace engine
