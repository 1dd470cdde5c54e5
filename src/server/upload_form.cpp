/*
 * Splits an upload body into decoded name and value pairs, then lets a caller pick out one field
 * and check its shape. Splitting on "&" and "=" comes before decoding, so an escaped %26 or %3D
 * stays part of its value. The functions share no state; the checks expect text that is already
 * decoded.
 */
#include "server/upload_form.h"

#include <algorithm>

namespace card_server {

namespace {

[[nodiscard]] int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works through the text run by run: "a+b%2Bc" becomes "a b+c". A plus sign in Base64 must
// therefore arrive as %2B, or it turns into a space that is_base64_line rejects.
[[nodiscard]] std::optional<std::string> form_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t special = std::min(text.find_first_of("+%"), text.size());
        out.append(text.substr(0, special));  // a run without escapes, copied at once
        text.remove_prefix(special);
        if (text.empty()) break;
        if (text.front() == '+') {
            out += ' ';
            text.remove_prefix(1);
            continue;
        }
        if (text.size() < 3) return std::nullopt;
        const int high = hex_value(text[1]);
        const int low = hex_value(text[2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        text.remove_prefix(3);
    }
    return out;
}

[[nodiscard]] bool is_base64_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<FormFields> parse_form(std::string_view body) {
    FormFields fields;
    while (!body.empty()) {
        const std::size_t end = std::min(body.find('&'), body.size());
        const std::string_view pair = body.substr(0, end);
        // The last pair has no "&" after it, so end + 1 would pass the end of the view, which
        // remove_prefix does not allow.
        body.remove_prefix(std::min(end + 1, body.size()));
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        auto name = form_decode(pair.substr(0, eq));
        // A pair without "=" is a name with an empty value.
        auto value = form_decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

std::optional<std::string> single_field(const FormFields& fields, std::string_view name) {
    const auto matches = [&](const auto& field) { return field.first == name; };
    const auto found = std::find_if(fields.begin(), fields.end(), matches);
    if (found == fields.end() || std::count_if(fields.begin(), fields.end(), matches) != 1)
        return std::nullopt;
    return found->second;
}

bool is_base64_line(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    const std::size_t last_letter = text.find_last_not_of('=');
    const std::string_view letters =
        text.substr(0, last_letter == std::string_view::npos ? 0 : last_letter + 1);
    // "QQ==" has two letters and two pads and passes; "====" has no letters and four pads and
    // fails. An "=" further forward stays among the letters and fails below. Empty text passes.
    if (text.size() - letters.size() > 2) return false;
    return std::all_of(letters.begin(), letters.end(), is_base64_letter);
}

bool is_timestamp(std::string_view text) {
    return !text.empty() && text.size() <= 20 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace card_server
