// A JSON value of our own: null, bool, number (integer or real), string, array, object.
// Objects keep their members in order. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/error.h"

namespace engine {

class JsonError : public Error {
  public:
    using Error::Error;
};

class Json {
  public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;  // in order; a key occurs once
    using Value = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    Json(int i) : value_(std::int64_t{i}) {}
    Json(std::int64_t i) : value_(i) {}
    Json(double d) : value_(d) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}

    // Throws JsonError naming the line, column and path of the first fault ("line 1, column 9, at
    // like_arraylist[0]: ..."). Arrays and objects may lie at most 256 deep inside one another.
    [[nodiscard]] static Json parse(std::string_view text);
    // Compact form: no spaces or line breaks; "/" and non-ASCII characters written as they are.
    // Throws JsonError when a text is not valid UTF-8.
    [[nodiscard]] std::string dump() const;

    [[nodiscard]] bool is_null() const noexcept { return std::holds_alternative<std::nullptr_t>(value_); }
    [[nodiscard]] bool is_bool() const noexcept { return std::holds_alternative<bool>(value_); }
    [[nodiscard]] bool is_int() const noexcept { return std::holds_alternative<std::int64_t>(value_); }
    [[nodiscard]] bool is_number() const noexcept {
        return is_int() || std::holds_alternative<double>(value_);
    }
    [[nodiscard]] bool is_string() const noexcept { return std::holds_alternative<std::string>(value_); }
    [[nodiscard]] bool is_array() const noexcept { return std::holds_alternative<Array>(value_); }
    [[nodiscard]] bool is_object() const noexcept { return std::holds_alternative<Object>(value_); }
    [[nodiscard]] std::string_view type_name() const noexcept;  // "null", "bool", "number", ...

    // Each throws JsonError when the value is of another type (as_int: also for a real number).
    [[nodiscard]] bool as_bool() const;
    [[nodiscard]] std::int64_t as_int() const;
    [[nodiscard]] double as_double() const;  // integers convert
    [[nodiscard]] const std::string& as_string() const;
    [[nodiscard]] const Array& as_array() const;
    [[nodiscard]] const Object& as_object() const;

    // The member's value, or nullptr when this is not an object or has no such member.
    [[nodiscard]] const Json* find(std::string_view key) const;
    // Sets a member (replacing one of the same key in place); a null value becomes an empty object.
    void set(std::string_view key, Json value);

    [[nodiscard]] const Value& value() const noexcept { return value_; }
    friend bool operator==(const Json&, const Json&) = default;

  private:
    Value value_;
};

}  // namespace engine
