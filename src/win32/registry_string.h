// One string value of an open registry key, read in two calls (its size,
// then its text).
#pragma once

#include <windows.h>

#include <string>

namespace cdmenu::win32 {

// The text of the REG_SZ or REG_EXPAND_SZ value `name` of `key` (not
// expanded); empty when it is missing, empty or of another type.
std::string RegistryString(HKEY key, const char* name);

}  // namespace cdmenu::win32
