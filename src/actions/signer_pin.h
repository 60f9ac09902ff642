// ActionSigner: the SHA-1 thumbprint of the certificate that must have
// signed the program an action runs.
#pragma once

#include <optional>
#include <string>

namespace cdmenu {

// The thumbprint written as 40 hex digits (either letter case, blanks
// between them allowed, as certificate viewers show them), in upper case
// without blanks; nullopt when the value is no thumbprint.
std::optional<std::string> SignerPinOf(const std::string& value);

}  // namespace cdmenu
