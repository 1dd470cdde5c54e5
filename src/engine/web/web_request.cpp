// Web requests (platform/web.h): what is the same on every platform. The limits, the forms' encoding
// and the free functions; the transfers themselves are each platform's (engine/web/transfers.h).
#include <mutex>

#include "engine/web/transfers.h"
#include "platform/settings.h"
#include "platform/web.h"

namespace engine {

// [SECTION] limits

namespace {

// Guards current_limits. The struct is copied in and out whole under this lock, so a reader cannot
// see some fields of an old set beside others of a new one.
std::mutex limits_mutex;
WebLimits current_limits;

}  // namespace

void set_web_limits(WebLimits limits) {
    std::lock_guard lock(limits_mutex);
    current_limits = limits;
}

// Hands out a copy. The browser's submit() stores that copy in the new request, so a later
// set_web_limits leaves requests already started with the limits they began with.
WebLimits web_limits() {
    std::lock_guard lock(limits_mutex);
    return current_limits;
}

WebLimits web_limits_from(const Settings& s) {
    return {.connect_timeout_s = s.get_double("web_connect_timeout_s", 0.1, 600),
            .stall_timeout_s = s.get_double("web_stall_timeout_s", 1, 600),
            .total_timeout_s = s.get_double("web_total_timeout_s", 1, 3600),
            .max_body_bytes =
                static_cast<std::size_t>(s.get_int("web_max_body_bytes", 1, std::int64_t{1} << 30))};
}

// std::to_string writes six decimals: 0.5 becomes "0.500000" and then "0.5 s", while 30 becomes
// "30.000000", "30." and finally "30 s". The point stops the erasing of zeros, so the zero of 30
// itself stays.
std::string detail::seconds_text(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

// [SECTION] WebRequest and the free functions

WebRequest::WebRequest(std::string url, std::string payload, std::string content_type, WebLimits limits)
    : url_(std::move(url)),
      payload_(std::move(payload)),
      content_type_(std::move(content_type)),
      limits_(limits) {}

void WebRequest::wait() { detail::wait_for_web_transfer(*this); }

WebRequestPtr web_post(std::string url, std::string body) {
    return detail::start_web_transfer(std::move(url), std::move(body), "text/plain; charset=utf-8");
}

namespace {

// Percent-encodes everything but the unreserved characters (RFC 3986), as forms are sent.
[[nodiscard]] std::string url_encode(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes are read as unsigned: where char is signed, one above 127 would be negative, and
    // hex[c >> 4] would read outside the table.
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low half: a space (0x20) becomes "%20", and the two UTF-8
            // bytes C3 A9 become "%C3%A9".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

WebRequestPtr web_post_form(std::string url, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string payload;
    for (const auto& [name, value] : fields) {
        // The '=' added for a field makes the payload non-empty even when name and value are
        // empty, so this test fails only before the first field. Fields a = "1 2" and b = "x&y"
        // give "a=1%202&b=x%26y".
        if (!payload.empty()) payload += '&';
        payload += url_encode(name) + '=' + url_encode(value);
    }
    return detail::start_web_transfer(std::move(url), std::move(payload),
                                      "application/x-www-form-urlencoded");
}

void web_poll() { detail::mark_finished_web_transfers(); }

std::size_t web_requests_in_flight() { return detail::unfinished_web_transfers(); }

}  // namespace engine
