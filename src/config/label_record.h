// One label section of the menu file: what decides whether the label shows.
// Its text, font and place live only on the label itself.
#pragma once

#include <string>
#include <vector>

#include "config/reg_condition.h"

namespace cdmenu {

struct LabelRecord {
  std::string SupportOS;          // OS codes, searched as substrings
  std::string SupportMBModel;     // comma-separated board models
  std::vector<RegCondition> Reg;  // used from element 1; empty until a condition key
};

}  // namespace cdmenu
