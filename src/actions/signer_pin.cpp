/*
 * Reduces a written thumbprint to bare upper-case digits, so that differently spaced or cased
 * forms give equal texts.
 */
#include "actions/signer_pin.h"

#include "common/text.h"

namespace cdmenu {

std::optional<std::string> SignerPinOf(const std::string& value) {
  std::string digits;
  for (char ch : ToUpper(value)) {
    if (ch == ' ') continue;
    if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'))) return std::nullopt;
    digits += ch;
  }
  if (digits.size() != 40) return std::nullopt;
  return digits;
}

}  // namespace cdmenu
