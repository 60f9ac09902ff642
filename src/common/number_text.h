#pragma once

#include <cstdint>
#include <string>

namespace cdmenu {

// Numbers written as text without a printf of the program's own: on Windows
// these go through the system C library, so the shipped file carries no
// second formatter. Each returns the text; none fails.

// "%.15G" of `value`, with the exponent in at least two digits ("1E+20"),
// the same on every C library.
std::string GeneralText(double value);

// `value` with `decimals` digits after the point ("%.*f"); decimals 0..9.
std::string FixedText(double value, int decimals);

// `text` with the leading zeros of its exponent dropped down to two digits
// ("1E+020" -> "1E+20", "1E+200" stays); text without an exponent unchanged.
std::string TwoDigitExponent(std::string text);

// `value` in upper-case hex, padded with zeros to `width` digits.
std::string HexText(uint32_t value, int width);

}  // namespace cdmenu
