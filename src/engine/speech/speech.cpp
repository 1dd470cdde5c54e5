// Speech synthesis (platform/speech.h) with libespeak-ng.
//
// Library: espeak-ng 1.51, opened at run time (engine/speech/espeak.h), in synchronous mode
// (espeak_Initialize with AUDIO_OUTPUT_SYNCHRONOUS): espeak_Synth hands the samples, mono 16-bit at
// the library's rate (22050 Hz), to a callback and returns when the text is spoken. The library
// keeps global state, so one worker thread makes every call into it, one text at a time; it is
// started with the first request and loads and initialises the library then. The voice data comes
// from Debian's espeak-ng-data (ESPEAK_DATA_PATH moves it). Without the library or the data every
// request ends with an error saying so; nothing is played.
#include "platform/speech.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/speech/espeak.h"
#include "engine/system/first_request.h"

namespace engine {

namespace es = detail::espeak;

// [SECTION] the worker

// Started by the first request (most runs never read anything aloud).
class SpeechWorker : public detail::FirstRequest<SpeechWorker> {
  public:
    [[nodiscard]] static SpeechRequestPtr submit(std::string text, std::string voice) {
        SpeechRequestPtr request(new SpeechRequest(std::move(text), std::move(voice)));
        instance().enqueue(request);
        return request;
    }

    void poll() {
        std::lock_guard lock(mutex_);
        std::erase_if(pending_, [](const SpeechRequestPtr& request) {
            if (!request->finished_.load(std::memory_order_acquire)) return false;
            request->done_.store(true, std::memory_order_release);
            return true;
        });
    }

    [[nodiscard]] std::size_t in_flight() {
        std::lock_guard lock(mutex_);
        return pending_.size();
    }

  private:
    friend class detail::FirstRequest<SpeechWorker>;

    SpeechWorker() : thread_([this] { run(); }) { self_ = this; }

    ~SpeechWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            for (const SpeechRequestPtr& request : pending_) request->cancel();
        }
        changed_.notify_all();
        thread_.join();
    }

    void enqueue(const SpeechRequestPtr& request) {
        {
            std::lock_guard lock(mutex_);
            queued_.push_back(request);
            pending_.push_back(request);
        }
        changed_.notify_all();
    }

    void run() {
        for (;;) {
            SpeechRequestPtr request;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
                if (queued_.empty()) break;
                request = std::move(queued_.front());
                queued_.pop_front();
            }
            synthesise(*request);
            request->finished_.store(true, std::memory_order_release);
        }
        if (sample_rate_ > 0) es::espeak_Terminate();
    }

    // Worker thread only.
    void synthesise(SpeechRequest& request) {
        if (request.cancelled()) return fail(request, "cancelled");
        if (std::all_of(request.text_.begin(), request.text_.end(),
                        [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; })) {
            return fail(request, "there is no text to read");
        }
        if (sample_rate_ == 0) start_library();
        if (sample_rate_ < 0) return fail(request, "no voice data: " + library_failure_);
        if (es::espeak_SetVoiceByName(request.voice_.c_str()) != EE_OK)
            return fail(request, "no voice data for the voice \"" + request.voice_ + "\" (espeak-ng-data)");

        samples_.clear();
        current_ = &request;
        const espeak_ERROR result = es::espeak_Synth(request.text_.c_str(), request.text_.size() + 1, 0,
                                                     POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        current_ = nullptr;
        if (request.cancelled()) return fail(request, "cancelled");
        if (result != EE_OK)
            return fail(request, "speech synthesis failed (espeak-ng error " + std::to_string(result) + ")");
        if (samples_.empty()) return fail(request, "speech synthesis gave no sound for the text");

        auto clip = std::make_shared<AudioClip>();
        clip->path = "speech/" + std::to_string(++made_);
        clip->sample_rate = sample_rate_;
        clip->samples = std::move(samples_);
        clip->length_s = static_cast<double>(clip->samples.size()) / sample_rate_;
        request.clip_ = std::move(clip);
    }

    static void fail(SpeechRequest& request, std::string reason) { request.error_ = std::move(reason); }

    void start_library() {
        sample_rate_ = -1;
        if (!es::load(library_failure_)) return;
        const int rate =
            es::espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) {
            library_failure_ = "espeak-ng cannot find its data folder (espeak-ng-data)";
            return;
        }
        sample_rate_ = rate;
        es::espeak_SetSynthCallback(&SpeechWorker::receive);
    }

    // espeak-ng's callback, on the worker thread: keeps the samples; 1 stops a cancelled synthesis.
    static int receive(short* wav, int count, espeak_EVENT*) {
        if (!self_->current_ || self_->current_->cancelled()) return 1;
        if (wav && count > 0) self_->samples_.insert(self_->samples_.end(), wav, wav + count);
        return 0;
    }

    std::mutex mutex_;  // guards queued_, pending_ and stopping_
    std::condition_variable changed_;
    std::deque<SpeechRequestPtr> queued_;    // submitted, not yet synthesised
    std::vector<SpeechRequestPtr> pending_;  // submitted, not yet marked done by poll()
    bool stopping_ = false;

    // Worker thread only (set before the first request reaches it).
    static inline SpeechWorker* self_ = nullptr;  // for espeak-ng's callback
    int sample_rate_ = 0;  // 0: library not started; -1: it cannot start, for library_failure_
    std::string library_failure_;
    SpeechRequest* current_ = nullptr;
    std::vector<std::int16_t> samples_;
    std::uint64_t made_ = 0;

    std::thread thread_;  // last: starts when everything above is in place
};

// [SECTION] the free functions

SpeechRequestPtr synthesize_speech(std::string text, std::string voice) {
    return SpeechWorker::submit(std::move(text), std::move(voice));
}

void speech_poll() {
    if (SpeechWorker::started()) SpeechWorker::instance().poll();
}

std::size_t speech_requests_in_flight() {
    return SpeechWorker::started() ? SpeechWorker::instance().in_flight() : 0;
}

}  // namespace engine
