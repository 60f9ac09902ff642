/*
 * Reads version and date texts into numbers that compare in rank order, and ranks an installed
 * driver against an offered one. Both parsers trim blanks and pass each part through the same
 * strict digit check, so signs, inner blanks and empty parts make the text invalid.
 */
#include "config/driver_version.h"

#include <string>

namespace cdmenu {
namespace {

bool Digits(std::string_view text, uint64_t limit, uint64_t* value) {
  // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum, so the limit can wait
  // until after the loop.
  if (text.empty() || text.size() > 10) return false;
  uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  if (number > limit) return false;
  *value = number;
  return true;
}

std::string_view Blankless(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool ParseVersion(std::string_view text, VersionNumbers* out) {
  text = Blankless(text);
  if (text.empty()) return false;
  VersionNumbers numbers{};
  size_t part = 0;
  while (true) {
    // Reached with a fifth part still to read, as in "1.2.3.4.5".
    if (part == numbers.size()) return false;
    const size_t dot = text.find('.');
    uint64_t value = 0;
    if (!Digits(text.substr(0, dot), 0xFFFFFFFFu, &value)) return false;
    numbers[part++] = static_cast<uint32_t>(value);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  *out = numbers;
  return true;
}

uint32_t DateNumber(std::string_view text) {
  text = Blankless(text);
  const char separator = text.find('/') != std::string_view::npos ? '/' : '-';
  uint64_t parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    // The last part takes all the remaining text, so a further separator, as in "6/21/2024/1",
    // fails the digit check.
    const size_t end = i < 2 ? text.find(separator) : std::string_view::npos;
    if (i < 2 && end == std::string_view::npos) return 0;
    if (!Digits(text.substr(0, end), 9999, &parts[i])) return 0;
    if (end != std::string_view::npos) text.remove_prefix(end + 1);
  }
  const uint64_t month = parts[0], day = parts[1], year = parts[2];
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1000) return 0;
  // 6/21/2024 becomes 20240621, so comparing the numbers compares the dates.
  return static_cast<uint32_t>(year * 10000 + month * 100 + day);
}

int CompareDrivers(const VersionNumbers& installed, uint32_t installed_date,
                   const VersionNumbers& offered, uint32_t offered_date) {
  if (installed != offered) return installed < offered ? -1 : 1;
  if (installed_date == 0 || offered_date == 0 || installed_date == offered_date) return 0;
  return installed_date < offered_date ? -1 : 1;
}

}  // namespace cdmenu
