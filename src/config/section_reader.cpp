#include "config/section_reader.h"

namespace cdmenu {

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

}  // namespace cdmenu
