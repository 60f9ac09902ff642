// One dialog section of the menu file: an alternative main window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/reg_condition.h"

namespace cdmenu {

struct DialogRecord {
  std::string Caption;          // window title: the OEM name, three blanks, the value
  std::string SupportOS;        // OS codes, searched as substrings
  std::string NonsupportOSMsg;  // shown when the board fits but the system does not
  std::string SupportMBModel;   // comma-separated board models
  std::string Icon;             // full path of the window icon
  int16_t ScaleMode = 0;        // scale mode of the window
  int32_t Width = 0;            // outer size in twips
  int32_t Height = 0;
  std::vector<RegCondition> Reg;  // used from element 1; empty until a condition key
};

}  // namespace cdmenu
