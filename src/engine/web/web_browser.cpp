// The transfers of web requests (engine/web/transfers.h) in a browser: the page's fetch().
//
// Each request is one fetch() of the page, started at once; its answer comes back through the
// page's event loop, between frames, into tarot_web_body and tarot_web_finished below, and
// web_poll() then marks it done. Emscripten's own fetch library (XMLHttpRequest) is not used: in
// Emscripten 3.1.6 it cannot stop a transfer (emscripten_fetch_close frees the transfer while the
// request goes on writing into it), follows redirects and holds a whole body before a cap could act.
//
// The limits are the desktop's, with the same error texts, as far as a page can tell: the connect
// time-out runs until the answer's headers (a page cannot see the connection being made apart from
// the server's first answer); then the stall rule (each span of the stall time-out must bring
// WebLimits::min_bytes_per_second on average); the overall time limit; the body cap, checked as
// the body streams in (and against Content-Length first). Redirects are refused (redirect:
// "manual"). A failure the page is told nothing about (refused, no such host, TLS: the browser
// keeps the reason to itself) is "no connection". Only http and https addresses are sent.
//
// Libraries: Emscripten (EM_JS, the page's JavaScript: fetch, AbortController, timers).
#include <emscripten.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/web/transfers.h"

namespace engine {
namespace {

// Why the page ended a transfer early (the codes of the script below).
enum class Stop {
    none = 0,
    no_connection,
    connect_timeout,
    total_timeout,
    stalled,
    over_cap,
    redirect,
    malformed
};

// clang-format off
// Starts the fetch of request `id`. Its end comes through tarot_web_body (the body's room) and
// tarot_web_finished (status, Stop code, and a count: bytes received, or in the stalled span).
EM_JS(void, tarot_fetch_start, (int id, const char* url, const char* payload, int payload_size,
                                const char* content_type, double connect_s, double stall_s, double total_s,
                                double min_bytes_per_second, double max_body_bytes), {
  const body = HEAPU8.slice(payload, payload + payload_size);
  const controller = new AbortController();
  let stop = 0, count = 0, received = 0, headers = false, spanBytes = 0;
  const end = (code, detail) => { if (!stop) { stop = code; count = detail; controller.abort(); } };
  const timers = [setTimeout(() => { if (!headers) end(2, 0); }, connect_s * 1000),
                  setTimeout(() => end(3, received), total_s * 1000)];
  let stall = 0;
  const finish = (status, chunks) => {
    timers.forEach(clearTimeout);
    clearInterval(stall);
    const length = chunks.reduce((sum, c) => sum + c.length, 0);
    const at = _tarot_web_body(id, length);  // may grow the memory: HEAPU8 is read after it
    if (!at && length) return;  // ended already
    let offset = 0;
    for (const c of chunks) { HEAPU8.set(c, at + offset); offset += c.length; }
    _tarot_web_finished(id, status, stop, count);
  };
  let address;
  try { address = new URL(UTF8ToString(url)); } catch (e) { stop = 7; finish(0, []); return; }
  fetch(address, { method: 'POST', body, headers: { 'Content-Type': UTF8ToString(content_type) },
                   redirect: 'manual', cache: 'no-store', signal: controller.signal })
    .then(async (response) => {
      headers = true;
      if (response.type === 'opaqueredirect') { end(6, 0); return finish(0, []); }
      const declared = Number(response.headers.get('Content-Length'));
      if (declared > max_body_bytes) { end(5, 0); return finish(response.status, []); }
      stall = setInterval(() => {
        if (spanBytes < stall_s * min_bytes_per_second) end(4, spanBytes);
        spanBytes = 0;
      }, stall_s * 1000);
      const chunks = [];
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        received += value.length;
        spanBytes += value.length;
        if (received > max_body_bytes) { end(5, 0); break; }
        chunks.push(value);
      }
      finish(response.status, stop ? [] : chunks);
    })
    .catch(() => { if (!stop) stop = 1; finish(0, []); });
});
// clang-format on

std::string stall_text(double bytes, double span_s) {
    const auto in_span = static_cast<long long>(bytes);
    if (in_span == 0) return "stalled: nothing received for " + detail::seconds_text(span_s);
    return "stalled: only " + std::to_string(in_span) + (in_span == 1 ? " byte" : " bytes") + " in " +
           detail::seconds_text(span_s) + ", fewer than " + std::to_string(WebLimits::min_bytes_per_second) +
           " a second";
}

// The reason a finished transfer failed, or the empty text when it succeeded.
std::string failure_reason(const WebLimits& limits, Stop stop, long status, double count) {
    switch (stop) {
        case Stop::none:
            return status >= 400 ? "HTTP status " + std::to_string(status) : "";
        case Stop::no_connection:
            return "no connection";
        case Stop::connect_timeout:
            return "connect time-out after " + detail::seconds_text(limits.connect_timeout_s);
        case Stop::total_timeout:
            return "no whole answer within " + detail::seconds_text(limits.total_timeout_s) +
                   ", the time limit of a request (" + std::to_string(static_cast<long long>(count)) +
                   " bytes received)";
        case Stop::stalled:
            return stall_text(count, limits.stall_timeout_s);
        case Stop::over_cap:
            return "answer larger than the limit of " + std::to_string(limits.max_body_bytes) + " bytes";
        case Stop::redirect:
            return "HTTP redirect (redirects are not followed)";
        case Stop::malformed:
            return "malformed address";
    }
    return "an unknown failure";
}

}  // namespace

// [SECTION] the requests under way

class WebWorker {
  public:
    static WebRequestPtr submit(std::string url, std::string payload, std::string content_type) {
        WebRequestPtr request(
            new WebRequest(std::move(url), std::move(payload), std::move(content_type), web_limits()));
        const bool web_address =
            request->url_.starts_with("http://") || request->url_.starts_with("https://");
        if (!web_address) {
            finish(*request, "", 0, "only http and https addresses are supported");
            pending().push_back(request);  // done at the next poll, as every request
            return request;
        }
        const int id = ++last_id();
        running()[id] = {request, {}};
        pending().push_back(request);
        const WebLimits& l = request->limits_;
        tarot_fetch_start(
            id, request->url_.c_str(), request->payload_.data(), static_cast<int>(request->payload_.size()),
            request->content_type_.c_str(), l.connect_timeout_s, l.stall_timeout_s, l.total_timeout_s,
            static_cast<double>(WebLimits::min_bytes_per_second), static_cast<double>(l.max_body_bytes));
        return request;
    }

    // Room for the body of request `id`, as long as it says; null when it has ended already.
    static char* body_room(int id, std::size_t length) {
        const auto it = running().find(id);
        if (it == running().end()) return nullptr;
        it->second.body.resize(length);
        return it->second.body.data();
    }

    static void finished(int id, long status, Stop stop, double count) {
        const auto it = running().find(id);
        if (it == running().end()) return;
        Running transfer = std::move(it->second);
        running().erase(it);
        WebRequest& request = *transfer.request;
        finish(request, std::move(transfer.body), status,
               failure_reason(request.limits_, stop, status, count));
    }

    static void poll() {
        std::erase_if(pending(), [](const WebRequestPtr& request) {
            if (!request->finished_.load(std::memory_order_acquire)) return false;
            request->done_.store(true, std::memory_order_release);
            return true;
        });
    }

    [[nodiscard]] static std::size_t in_flight() { return pending().size(); }

  private:
    struct Running {
        WebRequestPtr request;
        std::string body;
    };

    static void finish(WebRequest& request, std::string body, long status, std::string reason) {
        request.body_ = std::move(body);
        request.status_ = status;
        if (!reason.empty()) request.error_ = "POST " + request.url_ + ": " + reason;
        request.finished_.store(true, std::memory_order_release);
    }

    static std::map<int, Running>& running() {
        static std::map<int, Running> map;
        return map;
    }
    static std::vector<WebRequestPtr>& pending() {  // submitted, not yet marked done by poll()
        static std::vector<WebRequestPtr> list;
        return list;
    }
    static int& last_id() {
        static int id = 0;
        return id;
    }
};

// [SECTION] the transfers' functions

WebRequestPtr detail::start_web_transfer(std::string url, std::string payload, std::string content_type) {
    return WebWorker::submit(std::move(url), std::move(payload), std::move(content_type));
}

void detail::mark_finished_web_transfers() { WebWorker::poll(); }

std::size_t detail::unfinished_web_transfers() { return WebWorker::in_flight(); }

void detail::wait_for_web_transfer(WebRequest&) {
    throw std::logic_error(
        "WebRequest::wait: a page cannot wait for the network; poll the request between frames");
}

}  // namespace engine

// The page's script ends each transfer through these.
extern "C" {
EMSCRIPTEN_KEEPALIVE char* tarot_web_body(int id, int length) {
    return engine::WebWorker::body_room(id, static_cast<std::size_t>(std::max(length, 0)));
}
EMSCRIPTEN_KEEPALIVE void tarot_web_finished(int id, int status, int stop, double count) {
    engine::WebWorker::finished(id, status, static_cast<engine::Stop>(stop), count);
}
}
