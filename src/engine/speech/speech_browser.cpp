// Speech (platform/speech.h) in a browser: the page's speechSynthesis speaks the text itself.
//
// A page gets no samples from the browser's voices, so the request stays under way while the
// browser speaks and ends when the utterance has been spoken, with a clip of one silent sample: a
// screen sees it as a clip already played. Cancelling a request (the second tap, leaving
// the screen) stops the voice at the next poll. The voice is the first of the browser's whose
// language starts with the request's voice ("ko": Korean); the list may come a moment after the
// page starts (voiceschanged), so a request waits up to a second for it. Without speechSynthesis or
// without such a voice the request ends with an error saying so, which the screen shows as its
// failure notice.
//
// Libraries: Emscripten (EM_JS, the page's speechSynthesis and SpeechSynthesisUtterance).
#include <emscripten.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/speech.h"

namespace engine {
namespace {

// How an utterance ended (the codes of the script below).
enum class Spoken { done = 0, no_synthesis, no_voice, failed, cancelled };

// clang-format off
EM_JS(void, tarot_speak, (int id, const char* text, const char* voice), {
  const words = UTF8ToString(text), language = UTF8ToString(voice).toLowerCase();
  const end = (code) => _tarot_speech_finished(id, code);
  if (typeof speechSynthesis === 'undefined') return end(1);
  const speak = () => {
    const chosen = speechSynthesis.getVoices().find((v) => v.lang.toLowerCase().startsWith(language));
    if (!chosen) return end(2);
    const utterance = new SpeechSynthesisUtterance(words);
    utterance.voice = chosen;
    utterance.lang = chosen.lang;
    utterance.onend = () => end(0);
    utterance.onerror = (e) => end(e.error === 'canceled' || e.error === 'interrupted' ? 4 : 3);
    speechSynthesis.speak(utterance);
  };
  if (speechSynthesis.getVoices().length) return speak();
  const timer = setTimeout(() => { speechSynthesis.onvoiceschanged = null; speak(); }, 1000);
  speechSynthesis.onvoiceschanged = () => { clearTimeout(timer); speechSynthesis.onvoiceschanged = null; speak(); };
});
EM_JS(void, tarot_speech_cancel, (), { if (typeof speechSynthesis !== 'undefined') speechSynthesis.cancel(); });
// clang-format on

}  // namespace

class SpeechWorker {
  public:
    static SpeechRequestPtr submit(std::string text, std::string voice) {
        SpeechRequestPtr request(new SpeechRequest(std::move(text), std::move(voice)));
        pending().push_back(request);
        const bool blank = std::all_of(request->text_.begin(), request->text_.end(), [](char c) {
            return c == ' ' || c == '\n' || c == '\t' || c == '\r';
        });
        if (blank) {
            end(*request, Spoken::failed, "there is no text to read");
            return request;
        }
        const int id = ++last_id();
        speaking()[id] = request;
        tarot_speak(id, request->text_.c_str(), request->voice_.c_str());
        return request;
    }

    static void finished(int id, Spoken how) {
        const auto it = speaking().find(id);
        if (it == speaking().end()) return;
        const SpeechRequestPtr request = it->second;
        speaking().erase(it);
        end(*request, request->cancelled() ? Spoken::cancelled : how, {});
    }

    static void poll() {
        const bool cancelled = std::any_of(speaking().begin(), speaking().end(),
                                           [](const auto& entry) { return entry.second->cancelled(); });
        if (cancelled) tarot_speech_cancel();  // the utterance ends with "canceled"
        std::erase_if(pending(), [](const SpeechRequestPtr& request) {
            if (!request->finished_.load(std::memory_order_acquire)) return false;
            request->done_.store(true, std::memory_order_release);
            return true;
        });
    }

    [[nodiscard]] static std::size_t in_flight() { return pending().size(); }

  private:
    static void end(SpeechRequest& request, Spoken how, std::string reason) {
        switch (how) {
            case Spoken::done: {
                auto clip = std::make_shared<AudioClip>();
                clip->path = "speech/" + std::to_string(++made());
                clip->sample_rate = 22050;
                clip->samples.assign(1, 0);  // a clip in memory, of one silent sample
                clip->length_s = 1.0 / clip->sample_rate;
                request.clip_ = std::move(clip);
                break;
            }
            case Spoken::no_synthesis:
                reason = "this browser has no speech synthesis";
                break;
            case Spoken::no_voice:
                reason = "this browser has no voice for \"" + request.voice_ + "\"";
                break;
            case Spoken::failed:
                if (reason.empty()) reason = "the browser's speech synthesis failed";
                break;
            case Spoken::cancelled:
                reason = "cancelled";
                break;
        }
        request.error_ = std::move(reason);
        request.finished_.store(true, std::memory_order_release);
    }

    static std::map<int, SpeechRequestPtr>& speaking() {
        static std::map<int, SpeechRequestPtr> map;
        return map;
    }
    static std::vector<SpeechRequestPtr>& pending() {  // submitted, not yet marked done by poll()
        static std::vector<SpeechRequestPtr> list;
        return list;
    }
    static int& last_id() {
        static int id = 0;
        return id;
    }
    static std::uint64_t& made() {
        static std::uint64_t count = 0;
        return count;
    }
};

SpeechRequestPtr synthesize_speech(std::string text, std::string voice) {
    return SpeechWorker::submit(std::move(text), std::move(voice));
}

void speech_poll() { SpeechWorker::poll(); }

std::size_t speech_requests_in_flight() { return SpeechWorker::in_flight(); }

}  // namespace engine

// The page's script ends each utterance through this.
extern "C" EMSCRIPTEN_KEEPALIVE void tarot_speech_finished(int id, int how) {
    engine::SpeechWorker::finished(id, static_cast<engine::Spoken>(how));
}
