/*
 * Reads numbers out of text, writes them back, and does 1-based searching and cutting on byte
 * strings. NumberPrefixLength is the one scanner for decimal numbers: LeadingNumber, IsNumeric,
 * SwitchValue and HiveFromText rest on the length it finds. RoundToInt32 likewise carries the
 * range and tie rules for the 16-bit and the throwing forms. The routines keep no state of their
 * own.
 */
#include "common/text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "common/number_text.h"
#include "common/run_error.h"

namespace cdmenu {
namespace {

char LowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest beginning of `s` that reads as a decimal number.
size_t NumberPrefixLength(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // A sign or point without digits is no number, while "5." and ".5" both count with length 2.
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    // The exponent is scanned with a second index and taken only when a digit follows, so "12e+"
    // has length 2 and "1d3" length 3.
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t exp_digits = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++exp_digits;
    if (exp_digits > 0) i = j;
  }
  return i;
}

// The copy ends the text with the null that atof needs and a string_view lacks, and turns the
// exponent letter D into the "e" atof knows.
double ParseDecimal(std::string_view s) {
  std::string text(s);
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  // atof and not strtod: on Windows it is the C run time's own, where
  // strtod would link a second conversion library into the program.
  return std::atof(text.c_str());
}

}  // namespace

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

size_t InStr(std::string_view text, std::string_view find, size_t start) {
  // One past the end is still a valid start: in "abc", start 4 finds an empty text at 4, and start
  // 5 gives 0.
  if (start == 0 || start > text.size() + 1) return 0;
  size_t pos = text.find(find, start - 1);
  return pos == std::string_view::npos ? 0 : pos + 1;
}

// Lowering works byte for byte and keeps the length, so the position also holds in the original
// text.
size_t InStrI(std::string_view text, std::string_view find, size_t start) {
  return InStr(ToLower(text), ToLower(find), start);
}

size_t InStrRev(std::string_view text, std::string_view find) {
  size_t pos = text.rfind(find);
  return pos == std::string_view::npos ? 0 : pos + 1;
}

std::string Right(std::string_view text, size_t count) {
  return std::string(text.size() > count ? text.substr(text.size() - count) : text);
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

double LeadingNumber(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  // Blanks go before the number is measured, so "1 e3 x" is packed to "1e3x" and reads 1000.
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') packed.push_back(c);
  }
  size_t length = NumberPrefixLength(packed);
  return length == 0 ? 0.0 : ParseDecimal(std::string_view(packed).substr(0, length));
}

bool IsNumeric(std::string_view text) {
  std::string trimmed = Trim(text);
  // Only the outer blanks are gone here, so "2 880" is not numeric although LeadingNumber reads
  // 2880 from it.
  return !trimmed.empty() && NumberPrefixLength(trimmed) == trimmed.size();
}

bool SwitchValue(std::string_view text) {
  if (IsNumeric(text)) return LeadingNumber(text) != 0.0;
  return text == "True";
}

bool RoundToInt16(double value, int16_t* out) {
  int32_t wide;
  // `wide` is compared only after a successful rounding. 32767.5 becomes 32768 and is refused; 2.5
  // becomes 2.
  if (!RoundToInt32(value, &wide) || wide < INT16_MIN || wide > INT16_MAX) return false;
  *out = static_cast<int16_t>(wide);
  return true;
}

bool RoundToInt32(double value, int32_t* out) {
  // NaN would pass both range comparisons below and reach the cast, which is undefined for it.
  if (!std::isfinite(value)) return false;
  double rounded = std::nearbyint(value);  // default mode: halves to even
  if (rounded < static_cast<double>(INT32_MIN) || rounded > static_cast<double>(INT32_MAX)) {
    return false;
  }
  *out = static_cast<int32_t>(rounded);
  return true;
}

int32_t RoundToInt32OrThrow(double value) {
  int32_t out;
  if (!RoundToInt32(value, &out)) throw RunError(kErrOverflow, "Overflow");
  return out;
}

std::string SingleBackslash(std::string_view path) {
  std::string out(path);
  // The search starts at the second character to spare a leading pair. Only one backslash of the
  // first pair found is removed; later pairs stay.
  size_t doubled = out.find("\\\\", 1);
  if (doubled != std::string::npos) out.erase(doubled, 1);
  return out;
}

std::string NumStr(long long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string NumStr(double value) {
  // Below 1e15 a whole value fits long long, so the cast is exact.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    return NumStr(static_cast<long long>(value));
  }
  // The sign is added afterwards, so a leading "0." is at the front for negative values too: -0.5
  // gives "0.5", ".5", then "-.5".
  std::string digits = GeneralText(std::fabs(value));
  if (digits.compare(0, 2, "0.") == 0) digits.erase(0, 1);  // " .5", as the run time writes it
  return (value < 0 ? "-" : " ") + digits;
}

uint32_t HiveFromText(std::string_view text) {
  std::string trimmed = Trim(text);
  if (trimmed.size() > 2 && trimmed[0] == '&' && (trimmed[1] == 'H' || trimmed[1] == 'h')) {
    std::string_view hex = std::string_view(trimmed).substr(2);
    // Eight digits fill the 32 bits, so `value * 16` below loses nothing. Leading zeros count
    // towards the eight.
    if (hex.size() > 8) throw RunError(kErrOverflow, "Overflow");
    uint32_t value = 0;
    for (char c : hex) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) {
        throw RunError(kErrTypeMismatch, "Type mismatch");
      }
      value = value * 16 + static_cast<uint32_t>(IsDigit(c) ? c - '0' : LowerChar(c) - 'a' + 10);
    }
    return value;
  }
  if (!IsNumeric(trimmed)) throw RunError(kErrTypeMismatch, "Type mismatch");
  // The decimal form is signed and keeps its bits in the cast: -2147483647 becomes 0x80000001.
  return static_cast<uint32_t>(RoundToInt32OrThrow(LeadingNumber(trimmed)));
}

}  // namespace cdmenu
