// One chipset section of the master configuration file.
#pragma once

#include <string>
#include <vector>

#include "config/reg_condition.h"

namespace cdmenu {

struct ChipsetRecord {
  std::string Chipset;               // the chipset's name, for the log
  std::string SupportOS;             // OS codes, searched as substrings
  std::string SupportMBModel;        // comma-separated board models
  std::string RUN;                   // the menu configuration file, relative to the root
  std::string README;                // full path of the readme document
  std::vector<RegCondition> Reg{1};  // used from element 1
};

}  // namespace cdmenu
