// ActionSha256: the SHA-256 that the CD expects of the archive, package,
// program or document an action uses, and how a file is held to it.
#pragma once

#include <optional>
#include <string>

namespace cdmenu {

// The pin written as exactly 64 hex digits (either letter case, blanks
// around them allowed), in lowercase; nullopt when the value is no digest.
std::optional<std::string> Sha256PinOf(const std::string& value);

enum class PinVerdict {
  kNoPin,       // the value is empty: nothing is checked
  kMatch,       // the file's digest is the pinned one
  kMismatch,    // the file is not the one the CD expects
  kMalformed,   // the value is no SHA-256 digest: nothing it pins may run
  kUnreadable,  // the file's digest could not be computed (empty `actual`)
};

// Holds `actual` (a lowercase hex digest, empty when the file could not be
// read) to the ActionSha256 value `pin_value`.
PinVerdict CheckSha256Pin(const std::string& pin_value, const std::string& actual);

}  // namespace cdmenu
