/*
 * Compares the first two bytes as unsigned values, because a plain char holding 0xFF may be
 * negative and never match.
 */
#include "common/utf16_text.h"

namespace cdmenu {

bool IsUtf16Text(const std::string& bytes) {
  if (bytes.size() < 2) return false;
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  const unsigned char second = static_cast<unsigned char>(bytes[1]);
  return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
}

}  // namespace cdmenu
