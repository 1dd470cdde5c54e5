// Web requests: HTTP POST with a text body or a URL-encoded form, run in the background.
//
//   auto request = engine::web_post(url);                 // starts at once, in the background
//   co_await engine::wait_until([&] { return request->done(); });
//   if (request->has_error()) log(request->error()); else use(request->body());
//
// Transfers run on one worker thread. The main loop calls web_poll() once per frame; it marks the
// requests whose transfer has finished as done(), so a step sequence sees a result only between
// frames, never in the middle of one. Tools and tests that have no frames call wait() instead.
//
// Every failure is an error with a text naming the method and URL: no connection, name lookup,
// TLS (certificates are always checked for https), the connect time-out, a stall (fewer than
// min_bytes_per_second moved on average over the stall time-out: nothing at all, or a trickle),
// the overall time limit of a request, a body larger than the cap, redirects (3xx: they are not
// followed) and HTTP statuses of 400 and above (the body of such an answer is still kept). Only
// http and https URLs are accepted.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Settings;

struct WebLimits {
    // Once connected, a request must move at least this many bytes a second (sent and received),
    // on average over each stall time-out, or it has stalled.
    static constexpr std::size_t min_bytes_per_second = 100;

    double connect_timeout_s = 10;           // time allowed to set up the connection (and TLS)
    double stall_timeout_s = 20;             // the span over which the rate above is measured
    double total_timeout_s = 60;             // the whole request, from its start to the last byte
    std::size_t max_body_bytes = 16u << 20;  // larger answers are cut off and reported as errors
};

// Limits for requests started from now on (the engine sets them from its settings at start).
void set_web_limits(WebLimits limits);
[[nodiscard]] WebLimits web_limits();
// The limits the settings name: web_connect_timeout_s (0.1 to 600 s), web_stall_timeout_s (1 to
// 600 s), web_total_timeout_s (1 to 3600 s) and web_max_body_bytes (1 to 1 GiB). A value out of
// its range is a SettingsError naming the key and its file.
[[nodiscard]] WebLimits web_limits_from(const Settings& settings);

class WebRequest {
  public:
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Set by web_poll() on the main thread (or by wait()) once the transfer has finished.
    // The result fields below are read only after done().
    [[nodiscard]] bool done() const noexcept { return done_.load(std::memory_order_acquire); }
    [[nodiscard]] bool has_error() const noexcept { return !error_.empty(); }
    [[nodiscard]] const std::string& error() const noexcept { return error_; }  // empty when none
    [[nodiscard]] long status() const noexcept { return status_; }              // HTTP status, 0 if none
    [[nodiscard]] const std::string& body() const noexcept { return body_; }
    [[nodiscard]] const std::string& url() const noexcept { return url_; }

    // Blocks until the transfer has finished and marks the request done. For tools and tests:
    // a frame must never block on the network.
    void wait();

  private:
    friend class WebWorker;  // each platform's transfers (engine/web/transfers.h) fill in the result
    WebRequest(std::string url, std::string payload, std::string content_type, WebLimits limits);

    // What to send, fixed at creation.
    std::string url_;
    std::string payload_;
    std::string content_type_;
    WebLimits limits_;

    // The result, written by the worker before finished_ is set.
    std::string body_;
    std::string error_;
    long status_ = 0;

    std::atomic<bool> finished_{false};
    std::atomic<bool> done_{false};
    std::mutex mutex_;  // guards the wait below
    std::condition_variable finished_changed_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// POST with a text body; an empty body sends an empty POST.
[[nodiscard]] WebRequestPtr web_post(std::string url, std::string body = "");
// POST of a URL-encoded form, fields in the given order.
[[nodiscard]] WebRequestPtr web_post_form(std::string url,
                                          const std::vector<std::pair<std::string, std::string>>& fields);

// Main thread, once per frame: marks the requests whose transfer has finished as done.
void web_poll();
// Requests started and not yet done (headless runs hold simulated time while this is not 0).
[[nodiscard]] std::size_t web_requests_in_flight();

}  // namespace engine
