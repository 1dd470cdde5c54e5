// How a meaning cell of the card database reads on screen. Each cell is written wrapped in one pair
// of double quotes; the display text drops them, separates paragraphs by exactly one empty line and
// shows inner double quotes as single quotes. The result screen and the card library show meanings
// this way.
#pragma once

#include <string>
#include <string_view>

// In this order: white space trimmed at both ends; the first and the last character removed
// (whatever they are; a single character leaves the empty text); every line feed doubled; runs of
// 8, then 7, 6, 5, 4 and 3 line feeds each made 2, one pass each; every " made '.
[[nodiscard]] std::string arrange_meaning(std::string_view in_str);
