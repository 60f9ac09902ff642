/*
 * Matches the number against four predefined hives; any other value falls through to the
 * hexadecimal form, so every number gets a non-empty name.
 */
#include "common/hive_name.h"

#include "common/number_text.h"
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
  return "&H" + HexText(hive, 1);
}

}  // namespace cdmenu
