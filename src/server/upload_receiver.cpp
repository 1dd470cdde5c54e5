/*
 * Takes in one upload's form body piece by piece and decides its answer. receive() feeds the form
 * reader, which calls back field_begins, value_piece and field_ends; these share field_, the field
 * now open. The end of the "pw" field checks the password, claims the slot and stages the folder,
 * in that order, before any content can be stored. A failure on the way goes through refuse(), and
 * the answer it leaves in refusal_ makes later pieces count for nothing. finish() has to follow
 * the last piece, since what is missing shows only then.
 */
#include "server/upload_receiver.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <system_error>

namespace card_server {

namespace {

// Appends to `text` what keeps it within `limit` bytes plus one, so that an overlong value is still
// told apart from one at the limit.
void append_bounded(std::string& text, std::string_view bytes, std::size_t limit) {
    // The count is at least 1 here: with a limit of 64 and 60 bytes held, up to 5 more are taken;
    // at 65 the text stops growing.
    if (text.size() <= limit) text.append(bytes.substr(0, limit + 1 - text.size()));
}

}  // namespace

UploadPassword::UploadPassword(std::string_view password) : digest_(digest(password)) {
    if (password.size() > max_bytes)
        throw std::runtime_error("the upload password is longer than " + std::to_string(max_bytes) +
                                 " bytes");
}

bool UploadPassword::matches(std::string_view candidate) const {
    // value_piece cuts an overlong "pw" to 4097 bytes, one above the maximum, so it fails here
    // instead of matching by its first part.
    if (candidate.size() > max_bytes) return false;
    const Digest other = digest(candidate);
    return CRYPTO_memcmp(digest_.data(), other.data(), digest_.size()) == 0;
}

UploadPassword::Digest UploadPassword::digest(std::string_view text) {
    Digest out{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), out.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != out.size())
        throw std::runtime_error("SHA-256 is not available from OpenSSL");
    return out;
}

std::optional<UploadSlot::Claim> UploadSlot::try_claim() {
    bool expected = false;
    // The exchange is atomic: of several threads that try at once, one turns false into true and
    // the others return at once without waiting.
    if (!taken_.compare_exchange_strong(expected, true)) return std::nullopt;
    // The claim moves into the optional, which leaves the temporary with a null slot_, so its
    // destructor does not free the slot.
    return Claim(*this);
}

UploadReceiver::UploadReceiver(const UploadPassword& password, UploadSlot& slot, const PairFolder& folder,
                               std::size_t max_content_bytes)
    : password_(password), slot_(slot), folder_(folder), max_content_bytes_(max_content_bytes) {}

void UploadReceiver::receive(std::string_view piece) {
    if (refusal_) return;
    if (!reader_.read(piece, *this)) refuse({400, "malformed form"});
}

std::optional<Answer> UploadReceiver::finish() {
    if (!refusal_ && !reader_.finish(*this)) refuse({400, "malformed form"});
    if (refusal_) return refusal_;
    // accept_password either stages a pair or refuses, so neither having happened means that no
    // "pw" field ended, as with an empty body.
    if (!staged_) return Answer{403, "the password must come first, as the field \"pw\""};
    if (contents_ == 0) return Answer{400, "\"content\" must be given once"};
    if (content_bytes_ == 0) return Answer{400, "\"content\" is empty"};
    if (!base64_.complete()) return Answer{400, "\"content\" is not one line of Base64"};
    // The count is 0 when the field is missing. An overlong value was kept at 65 bytes, still too
    // long to pass as a timestamp.
    if (timestamps_ != 1 || !is_timestamp(timestamp_))
        return Answer{400, "\"timestamp\" must be 1 to 20 decimal digits"};
    return std::nullopt;
}

void UploadReceiver::field_begins(std::string_view name) {
    field_ = Field::ignored;
    if (refusal_) return;
    const bool first = fields_++ == 0;
    // True in two cases: the first field has another name, or a later one is named "pw" again.
    // Other unknown names pass and stay ignored.
    if (first != (name == "pw"))
        return refuse({403, first ? "the password must come first, as the field \"pw\""
                                  : "\"pw\" must be given once, as the first field"});
    if (name == "pw") {
        field_ = Field::pw;
    } else if (name == "content") {
        if (contents_++ > 0) return refuse({400, "\"content\" must be given once"});
        field_ = Field::content;
    } else if (name == "timestamp") {
        if (timestamps_++ > 0) return refuse({400, "\"timestamp\" must be given once"});
        field_ = Field::timestamp;
    }
}

void UploadReceiver::value_piece(std::string_view bytes) {
    if (refusal_) return;
    switch (field_) {
        case Field::pw:
            append_bounded(pw_, bytes, UploadPassword::max_bytes);
            break;
        case Field::content:
            take_content(bytes);
            break;
        case Field::timestamp:
            append_bounded(timestamp_, bytes, max_timestamp_bytes);
            break;
        case Field::ignored:
            break;
    }
}

void UploadReceiver::field_ends() {
    if (field_ == Field::pw && !refusal_) accept_password();
    field_ = Field::ignored;
}

// Only a right password claims the slot, so uploads with a wrong one never keep the right one out.
void UploadReceiver::accept_password() {
    const bool right = password_.matches(pw_);
    pw_.clear();
    if (!right) return refuse({403, "wrong password"});
    // Claimed before staging, so that a folder is staged only while this upload holds the slot. If
    // stage() throws, fail_to_store gives the slot back.
    claim_ = slot_.try_claim();
    if (!claim_) return refuse({503, "another upload is being received; try again once it has ended"});
    try {
        staged_.emplace(folder_.stage());
    } catch (const std::system_error& error) {
        fail_to_store(error);
    }
}

void UploadReceiver::take_content(std::string_view bytes) {
    // Counts Base64 characters as sent, not decoded bytes. Both checks come before append_data, so
    // a piece that fails one is not written.
    content_bytes_ += bytes.size();
    if (content_bytes_ > max_content_bytes_)
        return refuse({400, "\"content\" is larger than " + std::to_string(max_content_bytes_) + " bytes"});
    if (!base64_.add(bytes)) return refuse({400, "\"content\" is not one line of Base64"});
    try {
        // staged_ is set by now: "content" cannot be the first field, and a "pw" that ended
        // without a staged pair has set refusal_.
        staged_->append_data(bytes);
    } catch (const std::system_error& error) {
        fail_to_store(error);
    }
}

void UploadReceiver::refuse(Answer answer) {
    refusal_ = std::move(answer);
    // The staged pair goes while the slot is still held; only then can another upload claim it.
    staged_.reset();
    claim_.reset();
}

void UploadReceiver::fail_to_store(const std::exception& error) {
    store_error_ = error.what();
    refuse({500, "could not store the upload"});
}

}  // namespace card_server
