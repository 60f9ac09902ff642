#include "common/hive_name.h"

#include <cstdio>

#include "platform/registry.h"

namespace cdmenu {

std::string HiveName(uint32_t hive) {
  switch (hive) {
    case platform::kHkeyClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case platform::kHkeyCurrentUser:
      return "HKEY_CURRENT_USER";
    case platform::kHkeyLocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case platform::kHkeyUsers:
      return "HKEY_USERS";
    default:
      break;
  }
  char text[16];
  std::snprintf(text, sizeof text, "&H%X", static_cast<unsigned>(hive));
  return text;
}

}  // namespace cdmenu
