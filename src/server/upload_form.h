// The upload form of the card server: reading the URL-encoded body as it arrives, and checking its
// fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace card_server {

// What FormReader finds, in body order: for each field its name, then its value in pieces (none
// for an empty value), then its end.
class FormFields {
  public:
    virtual ~FormFields() = default;
    virtual void field_begins(std::string_view name) = 0;
    virtual void value_piece(std::string_view bytes) = 0;
    virtual void field_ends() = 0;
};

// Reads an application/x-www-form-urlencoded body piece by piece: fields end at "&", a name ends at
// the first "=", "+" is a space and %XX a byte; empty fields ("&&") are skipped. A value is handed
// on in decoded pieces as it arrives, so a long one is never held whole; a name is held, and cut
// after `max_name_bytes` (a cut name equals none of the form's names).
class FormReader {
  public:
    static constexpr std::size_t max_name_bytes = 64;

    // False once the body is malformed (a broken %-escape), after which nothing more is read.
    bool read(std::string_view piece, FormFields& fields);
    // The end of the body: ends the last field. False when the body is malformed.
    bool finish(FormFields& fields);

  private:
    // Decodes `text` into decoded_, keeping an escape cut at the end of a piece for the next one.
    bool decode(std::string_view text);
    void end_field(FormFields& fields);

    enum class Part { none, name, value };  // none: between fields
    Part part_ = Part::none;
    bool malformed_ = false;
    std::string escape_;  // the start of a %-escape split between pieces ("%" or "%X")
    std::string name_;
    std::string decoded_;
};

// Checks that text arriving in pieces is one line of standard Base64: the 64-letter alphabet, "="
// padding (at most two) only at the end, a length that is a multiple of 4, no white space.
class Base64LineCheck {
  public:
    // False as soon as the text so far cannot begin a Base64 line.
    bool add(std::string_view piece);
    [[nodiscard]] bool complete() const;

  private:
    std::size_t length_ = 0;
    std::size_t padding_ = 0;
    bool broken_ = false;
};

// 1 to 20 decimal digits, nothing else.
[[nodiscard]] bool is_timestamp(std::string_view text);

}  // namespace card_server
