// Registry conditions of configuration sections: filling a section's list
// from its key lines and deciding whether the list holds on this machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/registry_access.h"

namespace cdmenu {

// One condition. A section's list is used from element 1; element 0 only
// collects keys that come before the section's first "RegAndOr".
struct RegCondition {
  std::string RegAndOr;   // "AND", "ANDNOT", "OR", "ORNOT" (any case); empty means "AND"
  std::string RegHkey;    // hive as a number in text form; empty means HKEY_LOCAL_MACHINE
  std::string RegKey;     // key path within the hive
  std::string RegSubkey;  // text searched in the names of the direct subkeys of RegKey
  std::string RegType;    // when not empty, the condition is not tested
  std::string RegValue;   // when not empty, the condition is not tested
  bool RegPass = false;   // the result; may be preset in the file
};

// Whose list is evaluated: a half-given condition (only one of RegKey and
// RegSubkey) fails in a chipset section and passes in a menu section.
enum class ConditionOwner { kChipset, kMenu };

// True when `key` is one of the seven condition keys ("RegAndOr", "RegHkey",
// "RegKey", "RegSubkey", "RegType", "RegValue", "RegPass"), letter case
// significant.
bool IsConditionKey(const std::string& key);

// Files one key line of a section into its condition list, for the running OS
// code `os`. Returns false, changing nothing, when `key` is none of the seven
// condition keys. Every value may carry an OS tag ("[" anywhere); a tag for
// another system drops the value. "RegAndOr" first raises *counter by one (up
// to 32767), even when its value is then dropped. The other keys fill the
// condition numbered *counter. A store grows the list to end at *counter,
// keeping its contents. "RegPass" takes True or False (any case, blanks
// around allowed) or a number (not 0 is true); other text stores nothing.
bool StoreRegConditionKey(std::vector<RegCondition>* list, int16_t* counter, const std::string& key,
                          const std::string& value, const std::string& os);

// Decides whether conditions 1 to the last of the list hold, and writes back
// the computed RegPass values and the "AND" of an empty RegAndOr. A list with
// no condition beyond element 0 gives false. A RegHkey text that is not a
// number raises RunError (13 or 6, from HiveFromText); the conditions before
// the failing one keep their new RegPass values.
bool EvaluateRegConditions(std::vector<RegCondition>* list, ConditionOwner owner,
                           RegistryAccess& registry);

}  // namespace cdmenu
