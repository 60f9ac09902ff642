#include "config/section_reader.h"

#include <cmath>
#include <limits>

namespace cdmenu {

bool IsConditionKey(const std::string& key) {
  for (const char* name :
       {"RegAndOr", "RegHkey", "RegKey", "RegSubkey", "RegType", "RegValue", "RegPass"}) {
    if (key == name) return true;
  }
  return false;
}

bool ConditionValueApplies(const std::string& value, const std::string& os) {
  std::string used;
  return ApplyOsTag(value, os, OsTagTest::kAnywhere, &used);
}

void SkipConditionValue(int16_t* counter, const std::string& key, const std::string& value,
                        const std::string& os) {
  std::vector<RegCondition> nowhere;  // a value for another system is stored nowhere
  StoreRegConditionKey(&nowhere, counter, key, value, os);
}

void StoreSingleConditionKey(RegCondition* condition, const std::string& key,
                             const std::string& value, const std::string& os) {
  // The condition as a list of one, at index 0; "RegAndOr" raises the
  // counter before it stores, so for it the counter starts one lower.
  std::vector<RegCondition> list{*condition};
  int16_t counter = key == "RegAndOr" ? -1 : 0;
  StoreRegConditionKey(&list, &counter, key, value, os);
  *condition = list[0];
}

bool PlaceValue(const std::string& value, double* out) {
  double number = LeadingNumber(value);
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return false;
  *out = static_cast<float>(number);
  return true;
}

bool RoundedLeadingNumber(const std::string& value, int16_t* out) {
  return RoundToInt16(LeadingNumber(value), out);
}

bool WholeNumber(const std::string& value, int16_t* out) {
  return IsNumeric(value) && RoundToInt16(LeadingNumber(value), out);
}

bool WholeNumber(const std::string& value, int32_t* out) {
  return IsNumeric(value) && RoundToInt32(LeadingNumber(value), out);
}

bool NumberSwitch(const std::string& value) { return LeadingNumber(value) != 0.0; }

std::string ExplorerOnProgramDrive(MainForm& main) {
  return "explorer " + main.platform.system.ProgramFolder().substr(0, 2);
}

void LoadElementPicture(MainForm& main, platform::Control* element, const std::string& value) {
  std::shared_ptr<platform::Picture> picture =
      main.platform.pictures.Load(main.g_strAppRoot + value);
  if (!picture) return;
  OnElement(element, [&](platform::Control& c) { c.SetPicture(picture); });
}

}  // namespace cdmenu
