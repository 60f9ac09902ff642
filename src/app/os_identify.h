// Reduces the running system to one OS code (WIN7, WIN2K19, ...) from the
// version library's answers and a few registry values.
#pragma once

#include <string>

#include "common/registry_access.h"
#include "platform/version_library.h"

namespace cdmenu {

// Sets *os to "UNKNOWN" first, then to the code of the first matching rule.
// Errors of the version library (RunError 53 when it is missing) propagate
// and leave *os as "UNKNOWN".
void IdentifyOS(platform::VersionLibrary& library, RegistryAccess& registry, std::string* os);

}  // namespace cdmenu
