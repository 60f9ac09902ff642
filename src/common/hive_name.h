// The name a log or a message gives a registry hive.
#pragma once

#include <cstdint>
#include <string>

namespace cdmenu {

// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE" or
// "HKEY_USERS"; any other hive as its number in hexadecimal ("&H80000005").
std::string HiveName(uint32_t hive);

}  // namespace cdmenu
