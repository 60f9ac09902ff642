// One chipset section of the master configuration file.
#pragma once

#include <cstdint>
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

// The master file's chipsets, numbered from 1 in file order (element 0
// collects nothing); the array may end before the count when the last heads
// had no key lines.
struct ChipsetRecords {
  std::vector<ChipsetRecord> g_ChipsetRecords;
  int16_t g_ChipsetIndex = 0;
};

}  // namespace cdmenu
