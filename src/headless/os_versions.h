// The systems the program tells apart, by OS code: the version library's
// answers on each, and the registry values the identification reads beside
// them.
#pragma once

#include <string>
#include <vector>

#include "headless/registry.h"
#include "headless/version_library.h"

namespace cdmenu::headless {

// Every OS code the program knows, in the order Windows came out (desktop,
// then server), UNKNOWN last.
const std::vector<std::string>& KnownOsCodes();

// The version library of the system with an OS code.
class OsVersionLibrary : public VersionLibrary {
 public:
  // False for a code the program does not know.
  static bool Knows(const std::string& os_code);
  // A code it does not know gives the library of an unknown system (all 0).
  explicit OsVersionLibrary(const std::string& os_code);
  // Writes the system's values (product type, version, product name, build)
  // that make the identification give the code; nothing for an unknown code.
  void WriteSystemValues(Registry* registry) const;

 private:
  std::string code_;
};

}  // namespace cdmenu::headless
