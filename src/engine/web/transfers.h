// The transfers behind platform/web.h, one way per platform: engine/web/web.cpp runs them with
// libcurl on a worker thread (the desktop), web_browser.cpp with the browser's fetch (the page's
// event loop). The rest of platform/web.h, the same everywhere (limits, forms, the request's
// result), is web_request.cpp's.
#pragma once

#include <cstddef>
#include <string>

#include "platform/web.h"

namespace engine::detail {

// Starts a POST of `payload` to `url` in the background, under the limits of the moment.
[[nodiscard]] WebRequestPtr start_web_transfer(std::string url, std::string payload,
                                               std::string content_type);
// Marks the requests whose transfer has finished as done (web_poll).
void mark_finished_web_transfers();
// Requests started and not yet marked done.
[[nodiscard]] std::size_t unfinished_web_transfers();
// Blocks until the request's transfer has finished, then marks it done (WebRequest::wait).
void wait_for_web_transfer(WebRequest& request);

// "2.5 s": a limit in an error text.
[[nodiscard]] std::string seconds_text(double seconds);

}  // namespace engine::detail
