// The transfers of web requests (engine/web/transfers.h) on libcurl: the desktop's.
//
// One worker thread drives a curl multi handle: web_post() queues a request and wakes the worker,
// the worker runs every transfer at once and fills in each result, and web_poll() on the main
// thread marks the finished ones done. The worker starts with the first request and stops when the
// program ends; transfers still running then end with an error.
//
// Limits per request (WebLimits, taken when the request is made): connect time-out, an overall
// time limit (CURLOPT_TIMEOUT), a stall rule checked in the progress callback (once connected, each
// span of the stall time-out must move WebLimits::min_bytes_per_second on average, so that neither
// silence nor a trickle holds a request for ever), and a body cap enforced in the write callback
// (CURLOPT_MAXFILESIZE alone acts only when the server sends Content-Length). Redirects are not
// followed: a 3xx answer is an error.
// Certificates are checked (curl's default, never turned off); only http and https are allowed.
//
// [SECTION] one transfer
// [SECTION] error texts
// [SECTION] the worker
// [SECTION] the transfers' functions

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/system/first_request.h"
#include "engine/web/transfers.h"
#include "platform/settings.h"

namespace engine {

// [SECTION] one transfer

namespace {

using detail::seconds_text;

// Whole milliseconds for curl, from 1 ms to a day whatever the limit says.
[[nodiscard]] long milliseconds(double seconds) {
    return std::lround(std::clamp(seconds, 0.001, 86'400.0) * 1000);
}

// Worker-side state of one running transfer; the easy handle points back to it (CURLOPT_PRIVATE).
struct Transfer {
    WebRequestPtr request;
    WebLimits limits;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool over_cap = false;
    char detail[CURL_ERROR_SIZE] = {};

    // The stall rule's current span: when it began and the bytes moved by then.
    std::optional<std::chrono::steady_clock::time_point> span_start;
    curl_off_t span_start_bytes = 0;
    std::string stall;  // why the progress callback stopped the transfer

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.limits.max_body_bytes) {
        transfer.over_cap = true;
        return 0;  // anything but `bytes` aborts the transfer with CURLE_WRITE_ERROR
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// The stall rule, called by curl at least about once a second. Spans begin once the request is
// under way (connected, TLS set up), so that connecting is left to the connect time-out.
int check_progress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& transfer = *static_cast<Transfer*>(user);
    curl_off_t under_way_us = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_PRETRANSFER_TIME_T, &under_way_us);
    if (under_way_us == 0) return 0;
    const auto now = std::chrono::steady_clock::now();
    const curl_off_t moved = received + sent;
    if (!transfer.span_start) {
        transfer.span_start = now;
        transfer.span_start_bytes = moved;
        return 0;
    }
    const double span_s = transfer.limits.stall_timeout_s;
    if (now - *transfer.span_start < std::chrono::duration<double>(span_s)) return 0;
    const curl_off_t in_span = moved - transfer.span_start_bytes;
    const auto needed = static_cast<curl_off_t>(span_s * WebLimits::min_bytes_per_second);
    if (in_span >= needed) {
        transfer.span_start = now;
        transfer.span_start_bytes = moved;
        return 0;
    }
    transfer.stall = in_span == 0
                         ? "stalled: nothing received for " + seconds_text(span_s)
                         : "stalled: only " + std::to_string(in_span) + (in_span == 1 ? " byte" : " bytes") +
                               " in " + seconds_text(span_s) + ", fewer than " +
                               std::to_string(WebLimits::min_bytes_per_second) + " a second";
    return 1;  // anything but 0 aborts the transfer with CURLE_ABORTED_BY_CALLBACK
}

}  // namespace

// [SECTION] error texts

namespace {

[[nodiscard]] bool is_tls_error(CURLcode code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
            return true;
        default:
            return false;
    }
}

[[nodiscard]] bool connected(CURL* easy) {
    curl_off_t connect_us = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect_us);
    return connect_us > 0;
}

[[nodiscard]] std::string with_detail(std::string reason, const char* detail) {
    if (*detail) reason += std::string(" (") + detail + ")";
    return reason;
}

// The reason a finished transfer failed, or the empty text when it succeeded.
[[nodiscard]] std::string failure_reason(const Transfer& transfer, CURLcode code, long status) {
    const WebLimits& limits = transfer.limits;
    if (transfer.over_cap || code == CURLE_FILESIZE_EXCEEDED)
        return "answer larger than the limit of " + std::to_string(limits.max_body_bytes) + " bytes";
    switch (code) {
        case CURLE_OK:
            if (status >= 300 && status < 400)
                return "HTTP status " + std::to_string(status) + " (redirects are not followed)";
            return status >= 400 ? "HTTP status " + std::to_string(status) : "";
        case CURLE_ABORTED_BY_CALLBACK:
            return transfer.stall;
        case CURLE_COULDNT_CONNECT: {
            long os_error = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &os_error);
            if (os_error == ECONNREFUSED) return "connection refused";
            return with_detail("no connection", transfer.detail);
        }
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return with_detail("name lookup failed", transfer.detail);
        case CURLE_OPERATION_TIMEDOUT:
            if (!connected(transfer.easy))
                return "connect time-out after " + seconds_text(limits.connect_timeout_s);
            return "no whole answer within " + seconds_text(limits.total_timeout_s) +
                   ", the time limit of a request (" + std::to_string(transfer.body.size()) +
                   " bytes received)";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "only http and https addresses are supported";
        case CURLE_URL_MALFORMAT:
            return with_detail("malformed address", transfer.detail);
        default:
            if (is_tls_error(code)) return with_detail("TLS error", transfer.detail);
            return with_detail(curl_easy_strerror(code), transfer.detail);
    }
}

}  // namespace

// [SECTION] the worker

// Started by the first request (starting curl and its TLS library takes milliseconds, which a start
// without requests need not pay).
class WebWorker : public detail::FirstRequest<WebWorker> {
  public:
    [[nodiscard]] static WebRequestPtr submit(std::string url, std::string payload,
                                              std::string content_type) {
        WebRequestPtr request(
            new WebRequest(std::move(url), std::move(payload), std::move(content_type), web_limits()));
        instance().enqueue(request);
        return request;
    }

    static void finish(WebRequest& request, std::string body, long status, std::string reason) {
        request.body_ = std::move(body);
        request.status_ = status;
        if (!reason.empty()) request.error_ = "POST " + request.url_ + ": " + reason;
        {
            std::lock_guard lock(request.mutex_);
            request.finished_.store(true, std::memory_order_release);
        }
        request.finished_changed_.notify_all();
    }

    static void wait(WebRequest& request) {
        std::unique_lock lock(request.mutex_);
        request.finished_changed_.wait(lock,
                                       [&] { return request.finished_.load(std::memory_order_acquire); });
        request.done_.store(true, std::memory_order_release);
    }

    void poll() {
        std::lock_guard lock(mutex_);
        std::erase_if(pending_, [](const WebRequestPtr& request) {
            if (!request->finished_.load(std::memory_order_acquire)) return false;
            request->done_.store(true, std::memory_order_release);
            return true;
        });
    }

    [[nodiscard]] std::size_t in_flight() {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(),
                                                      [](const WebRequestPtr& r) { return !r->done(); }));
    }

  private:
    friend class detail::FirstRequest<WebWorker>;

    WebWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }

    ~WebWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void enqueue(const WebRequestPtr& request) {
        {
            std::lock_guard lock(mutex_);
            queued_.push_back(request);
            pending_.push_back(request);
        }
        curl_multi_wakeup(multi_);
    }

    void run() {
        for (;;) {
            std::vector<WebRequestPtr> incoming;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                incoming.swap(queued_);
            }
            for (auto& request : incoming) start(std::move(request));
            int running = 0;
            curl_multi_perform(multi_, &running);
            collect_finished();
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);  // curl shortens this to its own time-outs
        }
        cancel_all();
    }

    void start(WebRequestPtr request) {
        auto transfer = std::make_unique<Transfer>();
        transfer->limits = request->limits_;
        transfer->request = std::move(request);
        transfer->easy = curl_easy_init();
        if (!transfer->easy) {
            finish(*transfer->request, "", 0, "cannot create a transfer (out of memory)");
            return;
        }
        configure(*transfer);
        const CURLMcode added = curl_multi_add_handle(multi_, transfer->easy);
        if (added != CURLM_OK) {
            finish(*transfer->request, "", 0,
                   std::string("cannot start the transfer: ") + curl_multi_strerror(added));
            return;
        }
        active_.push_back(std::move(transfer));
    }

    static void configure(Transfer& transfer) {
        const WebRequest& request = *transfer.request;
        const WebLimits& limits = transfer.limits;
        CURL* easy = transfer.easy;
        transfer.headers =
            curl_slist_append(transfer.headers, ("Content-Type: " + request.content_type_).c_str());
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.payload_.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.payload_.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "tarot");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits.connect_timeout_s));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(limits.total_timeout_s));
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, check_progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body_bytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.detail);
    }

    void collect_finished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            std::string reason = failure_reason(*transfer, message->data.result, status);
            curl_multi_remove_handle(multi_, transfer->easy);
            finish(*transfer->request, std::move(transfer->body), status, std::move(reason));
            std::erase_if(active_, [&](const auto& t) { return t.get() == transfer; });
        }
    }

    // At program end: every transfer not yet finished ends with an error, so no waiter hangs.
    void cancel_all() {
        for (auto& transfer : active_) {
            curl_multi_remove_handle(multi_, transfer->easy);
            finish(*transfer->request, "", 0, "cancelled, the program is ending");
        }
        active_.clear();
        std::lock_guard lock(mutex_);
        for (auto& request : queued_) finish(*request, "", 0, "cancelled, the program is ending");
        queued_.clear();
    }

    std::mutex mutex_;                    // guards queued_, pending_ and stopping_
    std::vector<WebRequestPtr> queued_;   // submitted, not yet handed to curl
    std::vector<WebRequestPtr> pending_;  // submitted, not yet marked done by poll()
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only
    CURLM* multi_ = nullptr;
    std::thread thread_;
};

// [SECTION] the transfers' functions

WebRequestPtr detail::start_web_transfer(std::string url, std::string payload, std::string content_type) {
    return WebWorker::submit(std::move(url), std::move(payload), std::move(content_type));
}

void detail::mark_finished_web_transfers() {
    if (WebWorker::started()) WebWorker::instance().poll();
}

std::size_t detail::unfinished_web_transfers() {
    return WebWorker::started() ? WebWorker::instance().in_flight() : 0;
}

void detail::wait_for_web_transfer(WebRequest& request) { WebWorker::wait(request); }

}  // namespace engine
