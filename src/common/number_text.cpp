#include "common/number_text.h"

#include <cstdio>

namespace cdmenu {
namespace {

// The system's own snprintf: msvcrt's on Windows (whose _snprintf does not
// terminate a text that fills the buffer), the C library's elsewhere.
std::string SystemFormat(const char* format, int precision, double value) {
  char buffer[64] = {};
#if defined(_WIN32)
  _snprintf(buffer, sizeof buffer - 1, format, precision, value);
#else
  std::snprintf(buffer, sizeof buffer, format, precision, value);
#endif
  return buffer;
}

}  // namespace

// msvcrt writes three exponent digits ("1E+020").
std::string TwoDigitExponent(std::string text) {
  size_t e = text.find_first_of("Ee");
  if (e == std::string::npos || e + 2 >= text.size()) return text;
  size_t digits = e + 2;  // after the sign
  while (text.size() - digits > 2 && text[digits] == '0') text.erase(digits, 1);
  return text;
}

std::string GeneralText(double value) { return TwoDigitExponent(SystemFormat("%.*G", 15, value)); }

std::string FixedText(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  return SystemFormat("%.*f", decimals, value);
}

std::string HexText(uint32_t value, int width) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (width > 8) width = 8;
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace cdmenu
