// Numbers as text and back, alike on every platform: the shortest text that reads back as the same
// number, and a strict reading of a whole text as a number.
//
//   engine::shortest_text(0.1f)          // "0.1"
//   engine::shortest_text(100000.0)      // "1e+05"
//   double d;
//   engine::read_number("2.5e3", d)      // true, d == 2500
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as `v`, in std::to_chars' form: fixed or scientific notation,
// whichever is shorter (fixed on a tie), "inf", "-inf", "nan", "-0".
[[nodiscard]] std::string shortest_text(float v);
[[nodiscard]] std::string shortest_text(double v);

// The whole of `text` as a number, read as std::from_chars reads it: an optional '-', digits with
// an optional point and exponent, "inf", "infinity" or "nan"; no blanks, no '+', no hexadecimal.
// False when the text is not one number or the number is out of the range of a double.
[[nodiscard]] bool read_number(std::string_view text, double& out);

}  // namespace engine
