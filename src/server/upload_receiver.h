// Taking in the body of one upload as it arrives, with the password checked before anything of it
// is kept and the content written straight to disk.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "server/served_pair.h"
#include "server/upload_form.h"

namespace card_server {

// What the server answers: an HTTP status and a short text.
struct Answer {
    int status;
    std::string text;
};

// Keeps only the SHA-256 digest of the password and compares digests in constant time, so neither
// the length nor the letters of the password leak through response times.
class UploadPassword {
  public:
    static constexpr std::size_t max_bytes = 4096;  // a longer "pw" is wrong without a look

    explicit UploadPassword(std::string_view password);  // throws std::runtime_error when too long
    [[nodiscard]] bool matches(std::string_view candidate) const;

  private:
    using Digest = std::array<unsigned char, 32>;
    [[nodiscard]] static Digest digest(std::string_view text);
    Digest digest_;
};

// The one upload the server takes in at a time.
class UploadSlot {
  public:
    // Held by the upload being taken in; gives the slot back when it goes.
    class Claim {
      public:
        explicit Claim(UploadSlot& slot) : slot_(&slot) {}
        Claim(Claim&& other) noexcept : slot_(std::exchange(other.slot_, nullptr)) {}
        Claim& operator=(Claim&& other) noexcept {
            std::swap(slot_, other.slot_);  // the claim held before goes with `other`
            return *this;
        }
        ~Claim() {
            if (slot_) slot_->taken_.store(false);
        }

      private:
        UploadSlot* slot_;
    };

    [[nodiscard]] std::optional<Claim> try_claim();

  private:
    std::atomic<bool> taken_{false};
};

// The body of one upload request, fed in pieces. The form's first field must be "pw", and it is
// checked before anything else of the body is kept. Then the upload claims the server's one upload
// slot, a new pair folder is staged and "content" goes into its data file, decoded and checked, as
// it arrives. Once refused, an upload keeps nothing (its staged pair and its claim go at once) and
// the rest of its body is read and dropped: libmicrohttpd answers a request only after its body.
class UploadReceiver final : private FormFields {
  public:
    static constexpr std::size_t max_timestamp_bytes = 64;  // far above any accepted timestamp

    UploadReceiver(const UploadPassword& password, UploadSlot& slot, const PairFolder& folder,
                   std::size_t max_content_bytes);

    void receive(std::string_view piece);

    // The end of the body: the refusal, or nothing when the upload is complete and checked. Then
    // staged() holds the content in its data file and timestamp() the timestamp.
    [[nodiscard]] std::optional<Answer> finish();
    [[nodiscard]] StagedPair& staged() { return *staged_; }
    [[nodiscard]] const std::string& timestamp() const noexcept { return timestamp_; }

    // Why the upload could not be stored, for the log; empty unless finish() answered 500.
    [[nodiscard]] const std::string& store_error() const noexcept { return store_error_; }

  private:
    enum class Field { ignored, pw, content, timestamp };

    void field_begins(std::string_view name) override;
    void value_piece(std::string_view bytes) override;
    void field_ends() override;

    void accept_password();
    void take_content(std::string_view bytes);
    void refuse(Answer answer);
    void fail_to_store(const std::exception& error);

    const UploadPassword& password_;
    UploadSlot& slot_;
    const PairFolder& folder_;
    const std::size_t max_content_bytes_;

    FormReader reader_;
    Field field_ = Field::ignored;
    std::size_t fields_ = 0;
    std::string pw_;
    std::optional<StagedPair> staged_;
    std::optional<UploadSlot::Claim> claim_;  // after staged_: given back first, when the upload ends
    std::size_t contents_ = 0;                // "content" fields seen
    std::size_t content_bytes_ = 0;
    Base64LineCheck base64_;
    std::size_t timestamps_ = 0;  // "timestamp" fields seen
    std::string timestamp_;
    std::optional<Answer> refusal_;
    std::string store_error_;
};

}  // namespace card_server
