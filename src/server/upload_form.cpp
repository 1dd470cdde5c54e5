/*
 * Splits a URL-encoded body into fields and pushes the decoded names and values to a FormFields as
 * they arrive. A piece may end anywhere, even inside an escape, so the state between calls lives
 * in members, and finish must follow the last read to end the last field. Base64LineCheck likewise
 * gathers its verdict over pieces.
 */
#include "server/upload_form.h"

#include <algorithm>
#include <charconv>

namespace card_server {

namespace {

[[nodiscard]] bool is_base64_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

bool FormReader::read(std::string_view piece, FormFields& fields) {
    while (!piece.empty() && !malformed_) {
        if (part_ == Part::none) {
            if (piece.front() == '&') {  // an empty field
                piece.remove_prefix(1);
                continue;
            }
            part_ = Part::name;
            name_.clear();
        }
        // Inside a value "=" is plain data, so "a=b==" gives the value "b==".
        const std::string_view stops = part_ == Part::name ? "&=" : "&";
        const std::size_t stop = std::min(piece.find_first_of(stops), piece.size());
        if (!decode(piece.substr(0, stop))) break;
        if (part_ == Part::name) {
            // Keeps up to 65 bytes, one over the limit, so a cut name cannot equal a name of 64
            // bytes or fewer.
            if (name_.size() <= max_name_bytes) name_.append(decoded_, 0, max_name_bytes + 1 - name_.size());
        } else if (!decoded_.empty()) {
            fields.value_piece(decoded_);
        }
        piece.remove_prefix(stop);
        // The piece ran out inside a field: part_, name_ and escape_ carry over to the next call.
        if (piece.empty()) break;
        if (!escape_.empty()) {  // "&" or "=" inside a %-escape
            malformed_ = true;
            break;
        }
        if (piece.front() == '=' && part_ == Part::name) {
            fields.field_begins(name_);
            part_ = Part::value;
        } else {
            end_field(fields);
        }
        piece.remove_prefix(1);
    }
    return !malformed_;
}

bool FormReader::finish(FormFields& fields) {
    if (!escape_.empty()) malformed_ = true;
    if (!malformed_) end_field(fields);
    return !malformed_;
}

// Does nothing between fields, so a body ending in "&" reports no extra field at finish.
void FormReader::end_field(FormFields& fields) {
    if (part_ == Part::name) fields.field_begins(name_);  // a field without "=": an empty value
    if (part_ != Part::none) fields.field_ends();
    part_ = Part::none;
}

bool FormReader::decode(std::string_view text) {
    decoded_.clear();
    while (!text.empty()) {
        if (!escape_.empty()) {
            // Completes an escape begun earlier, perhaps in the previous piece: "%4" kept and "1"
            // arriving take one character and give byte 0x41, "A".
            const std::size_t take = std::min<std::size_t>(3 - escape_.size(), text.size());
            escape_.append(text.substr(0, take));
            text.remove_prefix(take);
            if (escape_.size() < 3) break;
            unsigned byte = 0;
            const auto [end, error] = std::from_chars(escape_.data() + 1, escape_.data() + 3, byte, 16);
            // The end test catches a bad second digit: "%4G" parses as 4 but stops before the "G".
            if (error != std::errc{} || end != escape_.data() + 3) {  // from_chars takes no sign here
                malformed_ = true;
                return false;
            }
            decoded_ += static_cast<char>(byte);
            escape_.clear();
            continue;
        }
        const std::size_t special = std::min(text.find_first_of("+%"), text.size());
        decoded_.append(text.substr(0, special));  // a run without escapes, copied at once
        text.remove_prefix(special);
        if (text.empty()) break;
        if (text.front() == '+')
            decoded_ += ' ';
        else
            escape_ = "%";
        text.remove_prefix(1);
    }
    return true;
}

bool Base64LineCheck::add(std::string_view piece) {
    for (const char c : piece) {
        // padding_ outlasts the call, so a letter after "=" is refused even when it comes in a
        // later piece.
        if (c == '=')
            ++padding_;
        else if (padding_ > 0 || !is_base64_letter(c))
            broken_ = true;
    }
    length_ += piece.size();
    broken_ = broken_ || padding_ > 2;
    return !broken_;
}

// The length is judged only here, since a piece may end in the middle of a group of four.
bool Base64LineCheck::complete() const { return !broken_ && length_ % 4 == 0; }

bool is_timestamp(std::string_view text) {
    return !text.empty() && text.size() <= 20 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace card_server
