// What ticking a checkbox does on a run's machine: the program's own switch
// (app/checkbox_switch.h) runs over a copy of the registry and a recording
// system, and its writes and starts give the answer.
#pragma once

#include <string>
#include <vector>

#include "cd_platform.h"
#include "config/checkbox_record.h"
#include "config/menu_target.h"
#include "forms/platform.h"

namespace cdcheck {

struct TickOutcome {
  // Registry values the tick writes, as "HKEY_LOCAL_MACHINE\key\name = "data"".
  std::vector<std::string> writes;
  // What starts at every logon afterwards: the Run value's command line and
  // where it stands, or the scheduled task's command line; when the box
  // names a program but nothing starts it, why. Empty when the box names no
  // program (no Run_RegValue).
  std::string logon;
};

// Ticks a box of `record` on `machine` for the run `facts`. The machine's
// registry and programs are left unchanged: the tick works on copies.
TickOutcome TickCheckbox(const cdmenu::CheckboxRecord& record, const cdmenu::MenuRunContext& facts,
                         const Registry& registry, CdFiles& files);

}  // namespace cdcheck
