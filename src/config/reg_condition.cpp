/*
 * Turns the condition lines of a configuration section into a list and later reduces that list to
 * one yes or no. StoreRegConditionKey files each line under the running counter, which RegAndOr
 * advances, so the lines must arrive in file order. Once the section is filled,
 * EvaluateRegConditions first lets TestCondition settle RegPass in the conditions from element 1
 * on, then combines the results from front to back until one decides.
 */
#include "config/reg_condition.h"

#include "common/text.h"
#include "config/config_line.h"

namespace cdmenu {
namespace {

// The field a condition key fills; nullptr for "RegPass" (a boolean).
std::string* TextField(RegCondition& condition, const std::string& key) {
  if (key == "RegAndOr") return &condition.RegAndOr;
  if (key == "RegHkey") return &condition.RegHkey;
  if (key == "RegKey") return &condition.RegKey;
  if (key == "RegSubkey") return &condition.RegSubkey;
  if (key == "RegType") return &condition.RegType;
  if (key == "RegValue") return &condition.RegValue;
  return nullptr;
}

// True/False in any case, or a number. False, *out unchanged, for other text.
bool ToBoolean(const std::string& text, bool* out) {
  std::string word = ToUpper(Trim(text));
  if (word == "TRUE" || word == "FALSE") {
    *out = word == "TRUE";
    return true;
  }
  // The words are handled above, so what is left has to be a number: 0 reads false, -1 reads true.
  if (!IsNumeric(text)) return false;
  *out = LeadingNumber(text) != 0.0;
  return true;
}

// Pass 1 for one condition: the registry test, or the rule for empty fields.
void TestCondition(RegCondition& condition, ConditionOwner owner, RegistryAccess& registry) {
  bool has_key = !condition.RegKey.empty();
  bool has_subkey = !condition.RegSubkey.empty();
  if (has_key && has_subkey) {
    if (!condition.RegType.empty() || !condition.RegValue.empty()) return;  // kept from the file
    uint32_t hive = HiveOrLocalMachine(condition.RegHkey);
    condition.RegPass = registry.RegSubkeyExists(condition.RegKey, condition.RegSubkey, hive);
  } else if (!has_key && !has_subkey) {
    condition.RegPass = true;
  } else {
    condition.RegPass = owner == ConditionOwner::kMenu;
  }
}

}  // namespace

bool IsConditionKey(const std::string& key) {
  static const char* const kKeys[] = {"RegAndOr", "RegHkey",  "RegKey", "RegSubkey",
                                      "RegType",  "RegValue", "RegPass"};
  for (const char* name : kKeys) {
    if (key == name) return true;
  }
  return false;
}

bool StoreRegConditionKey(std::vector<RegCondition>* list, int16_t* counter, const std::string& key,
                          const std::string& value, const std::string& os) {
  if (!IsConditionKey(key)) return false;
  // The counter moves before the OS tag is looked at, so a dropped RegAndOr still opens a new
  // condition and the keys after it do not overwrite the previous one.
  if (key == "RegAndOr" && *counter < INT16_MAX) ++*counter;
  std::string used;
  // A counter still below 0 has no element to fill; the key is nevertheless reported as handled.
  if (!ApplyOsTag(value, os, OsTagTest::kAnywhere, &used) || *counter < 0) return true;
  size_t index = static_cast<size_t>(*counter);
  if (list->size() <= index) list->resize(index + 1);
  RegCondition& condition = (*list)[index];
  if (std::string* field = TextField(condition, key)) {
    *field = used;
  } else {
    ToBoolean(used, &condition.RegPass);
  }
  return true;
}

bool EvaluateRegConditions(std::vector<RegCondition>* list, ConditionOwner owner,
                           RegistryAccess& registry) {
  size_t last = list->empty() ? 0 : list->size() - 1;
  for (size_t k = 1; k <= last; ++k) TestCondition((*list)[k], owner, registry);
  for (size_t k = 1; k <= last; ++k) {
    RegCondition& condition = (*list)[k];
    if (condition.RegAndOr.empty()) condition.RegAndOr = "AND";
    std::string op = ToUpper(condition.RegAndOr);
    bool pass = condition.RegPass;
    // The first failing AND or ANDNOT, or the first holding OR or ORNOT, settles the list. With OR
    // false, then AND true, the first decides nothing and the second, being last, gives true.
    if (op == "AND" && !pass) return false;
    if (op == "ANDNOT" && pass) return false;
    if (op == "OR" && pass) return true;
    if (op == "ORNOT" && !pass) return true;
    if (k == last && ((op == "AND" && pass) || (op == "ANDNOT" && !pass))) return true;
  }
  return false;
}

}  // namespace cdmenu
