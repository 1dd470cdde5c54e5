// Our Json value over nlohmann-json (ordered objects, so members keep the order they were given).
// Texts are read by engine/json/json_document.h, which limits their nesting, so the conversions
// below may recurse.
#include "platform/json.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/json_document.h"

namespace engine {
namespace {

using nl = nlohmann::ordered_json;

Json from_nl(const nl& j) {
    switch (j.type()) {
        // A discarded value, nlohmann's mark for a failed parse, is read as null.
        case nl::value_t::null:
        case nl::value_t::discarded:
            return {};
        case nl::value_t::boolean:
            return j.get<bool>();
        case nl::value_t::number_integer:
            return j.get<std::int64_t>();
        // nlohmann's parser stores integers without a minus sign as unsigned, so a plain 5 comes
        // through here and becomes an int64. 9223372036854775808, one above the int64 maximum,
        // becomes a double, which may round such large values.
        case nl::value_t::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return static_cast<std::int64_t>(u);
            }
            return static_cast<double>(u);
        }
        case nl::value_t::number_float:
            return j.get<double>();
        case nl::value_t::string:
            return j.get<std::string>();
        case nl::value_t::array: {
            Json::Array a;
            a.reserve(j.size());
            for (const nl& item : j) a.push_back(from_nl(item));
            return a;
        }
        case nl::value_t::object: {
            Json::Object o;
            o.reserve(j.size());
            for (const auto& [key, item] : j.items()) o.emplace_back(key, from_nl(item));
            return o;
        }
        case nl::value_t::binary:
            break;
    }
    // Reached by the `break` of the binary case; the other cases return.
    throw JsonError("JSON: binary values are not supported");
}

nl to_nl(const Json& j) {
    return std::visit(
        [](const auto& v) -> nl {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, Json::Array>) {
                // Created as an array explicitly, since a default nl is null and an empty Json
                // array would be written as null instead of []. The same holds for the object
                // below.
                nl a = nl::array();
                for (const Json& item : v) a.push_back(to_nl(item));
                return a;
            } else if constexpr (std::is_same_v<T, Json::Object>) {
                nl o = nl::object();
                // If a name occurs twice, the later value replaces the earlier one and keeps its
                // place.
                for (const auto& [key, item] : v) o[key] = to_nl(item);
                return o;
            } else {
                return v;
            }
        },
        j.value());
}

// Does not return, so the as_ functions can go on to std::get knowing that the type fits.
[[noreturn]] void wrong_type(const Json& j, std::string_view wanted) {
    throw JsonError("JSON: expected " + std::string(wanted) + ", got " + std::string(j.type_name()));
}

}  // namespace

Json Json::parse(std::string_view text) { return from_nl(detail::parse_json_document(text)); }

std::string Json::dump() const {
    try {
        // Writes one line without indentation. The strict handler throws on a string that is not
        // valid UTF-8, which leaves here as a JsonError. NaN and infinity are written as null.
        return to_nl(*this).dump(-1, ' ', false, nl::error_handler_t::strict);
    } catch (const nl::exception& e) {
        throw JsonError(std::string("JSON: cannot write: ") + e.what());
    }
}

std::string_view Json::type_name() const noexcept {
    // The cases follow the order of the variant's alternatives, so a change to that order must be
    // made here too. Integers and doubles are separate alternatives but share one name.
    switch (value_.index()) {
        case 0:
            return "null";
        case 1:
            return "bool";
        case 2:
        case 3:
            return "number";
        case 4:
            return "string";
        case 5:
            return "array";
        default:
            return "object";
    }
}

bool Json::as_bool() const {
    if (!is_bool()) wrong_type(*this, "bool");
    return std::get<bool>(value_);
}

// Does not convert: 2.0 in a text is stored as a double and is refused here, while as_double()
// takes both 2 and 2.0.
std::int64_t Json::as_int() const {
    if (!is_int()) wrong_type(*this, "an integer");
    return std::get<std::int64_t>(value_);
}

double Json::as_double() const {
    // Integers go first because std::get<double> would throw on the int64 alternative. Above 2^53
    // the result may be rounded.
    if (is_int()) return static_cast<double>(std::get<std::int64_t>(value_));
    if (!is_number()) wrong_type(*this, "number");
    return std::get<double>(value_);
}

// Returns a reference into this value, as do the array and object getters below, so it must not
// outlive or be used after a change of the value.
const std::string& Json::as_string() const {
    if (!is_string()) wrong_type(*this, "string");
    return std::get<std::string>(value_);
}

const Json::Array& Json::as_array() const {
    if (!is_array()) wrong_type(*this, "array");
    return std::get<Array>(value_);
}

const Json::Object& Json::as_object() const {
    if (!is_object()) wrong_type(*this, "object");
    return std::get<Object>(value_);
}

// A missing name and a value that is not an object both give nullptr, whereas a member holding
// null gives a pointer to that null. The search goes through the members in order and returns the
// first match.
const Json* Json::find(std::string_view key) const {
    if (!is_object()) return nullptr;
    for (const auto& [k, v] : std::get<Object>(value_)) {
        if (k == key) return &v;
    }
    return nullptr;
}

void Json::set(std::string_view key, Json value) {
    // A null value turns into an object at its first set(), so an object can be built from an
    // empty Json. Other types throw and stay as they were.
    if (is_null()) value_ = Object{};
    if (!is_object()) wrong_type(*this, "object");
    auto& members = std::get<Object>(value_);
    for (auto& [k, v] : members) {
        if (k == key) {
            // Replaced in place, so the member keeps its position in the written text.
            v = std::move(value);
            return;
        }
    }
    // A new name goes to the end. The list may move in memory here, so pointers from an earlier
    // find() must not be used afterwards.
    members.emplace_back(std::string(key), std::move(value));
}

}  // namespace engine
