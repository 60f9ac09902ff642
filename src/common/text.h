// Text rules of the run time, used by every reader and by the start-up.
// None of these routines changes its arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cdmenu {

// Removes blanks (the space character only) from both ends.
std::string Trim(std::string_view text);

// 1-based position of the first `find` in `text` at or after `start`, or 0.
// An empty `find` is found at `start` (when start <= length + 1).
size_t InStr(std::string_view text, std::string_view find, size_t start = 1);
// The same, ignoring letter case.
size_t InStrI(std::string_view text, std::string_view find, size_t start = 1);
// 1-based position of the last `find` in `text`, or 0.
size_t InStrRev(std::string_view text, std::string_view find);
// The last `count` characters of `text` (all of it when shorter).
std::string Right(std::string_view text, size_t count);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// The leading number of a text: blanks, tabs and line feeds are dropped
// wherever they stand, then the longest beginning that reads as a decimal
// number (sign, digits, ".", exponent E or D) is taken; 0 when there is none.
// "2 880" reads 2880, "12px" reads 12.
double LeadingNumber(std::string_view text);

// True when the whole text, blanks around it allowed, is a decimal number.
bool IsNumeric(std::string_view text);

// The switch rule of the menu file: a numeric value is true when its leading
// number is not 0; otherwise only the exact word "True" is true.
bool SwitchValue(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour. Returns false
// and leaves *out unchanged when the result does not fit the range.
bool RoundToInt16(double value, int16_t* out);
bool RoundToInt32(double value, int32_t* out);
// As RoundToInt32, but an out-of-range value raises the overflow error (6).
int32_t RoundToInt32OrThrow(double value);

// A path with its first doubled backslash made single ("D:\\\\a.ini" after
// a drive root). The leading "\\\\" of a network path is not doubled.
std::string SingleBackslash(std::string_view path);

// Numbers as they are written into log lines: a blank stands in place of a
// plus sign (" 1", "-1", " .5", " 2.25").
std::string NumStr(long long value);
std::string NumStr(double value);

// A registry hive written in a configuration file: a decimal number or
// hexadecimal with the prefix &H, taken as a 32-bit number ("&H80000001"
// selects HKEY_CURRENT_USER). Raises type mismatch (13) for a text that is not
// a number and overflow (6) for a number outside 32 bits.
uint32_t HiveFromText(std::string_view text);

}  // namespace cdmenu
