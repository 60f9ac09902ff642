/*
 * Brings a written digest into one form and compares it with a computed one.
 */
#include "actions/sha256_pin.h"

#include "common/text.h"

namespace cdmenu {

std::optional<std::string> Sha256PinOf(const std::string& value) {
  const std::string digest = ToLower(Trim(value));
  if (digest.size() != 64) return std::nullopt;
  for (char ch : digest) {
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return std::nullopt;
  }
  return digest;
}

PinVerdict CheckSha256Pin(const std::string& pin_value, const std::string& actual) {
  if (Trim(pin_value).empty()) return PinVerdict::kNoPin;
  // The pin is judged before `actual`, so a malformed pin gives kMalformed even for an unreadable
  // file.
  std::optional<std::string> pin = Sha256PinOf(pin_value);
  if (!pin) return PinVerdict::kMalformed;
  if (actual.empty()) return PinVerdict::kUnreadable;
  // Letter case matters here: the pin is lowercase, so `actual` must be too.
  return *pin == actual ? PinVerdict::kMatch : PinVerdict::kMismatch;
}

}  // namespace cdmenu
