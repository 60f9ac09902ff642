// One checkbox section of the menu file: whether the box shows, where its
// state is kept and what a click says and switches. Its caption, look and
// place live on the box and on the shared label lblCheckbox.
#pragma once

#include <string>
#include <vector>

#include "config/reg_condition.h"

namespace cdmenu {

struct CheckboxRecord {
  std::string SupportOS;          // OS codes, searched as substrings
  std::string CheckedMsgCaption;  // title of the click's message boxes
  std::string CheckedMsg;         // shown when the box becomes checked
  std::string UncheckedMsg;       // shown when the box becomes unchecked
  RegCondition State1;            // the registry value holding the box's state
  RegCondition Run;               // the start-at-logon entry a click creates or removes
  std::vector<RegCondition> Reg;  // used from element 1; empty until a condition key
};

}  // namespace cdmenu
