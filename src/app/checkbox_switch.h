// What a tick or an untick of a checkbox does: its state value, and the
// start at logon it makes or removes (a registry value, or on WIN7 and WIN8
// a scheduled task), told as one log record.
#pragma once

#include <string>

#include "app/menu_services.h"
#include "config/checkbox_record.h"
#include "config/menu_target.h"

namespace cdmenu {

// The one program whose start at logon WIN7 and WIN8 make a scheduled task
// of (when the checkbox has no Run_RegHkey); any other program is not
// started at logon there.
inline constexpr char kLogonTaskProgram[] = "Vantrel_64.exe";

struct CheckboxSwitch {
  // The registry took the state value ("1" or "0"); when false nothing else
  // was done.
  bool state_written = false;
  // The start at logon did what the box's message says: it was made or
  // removed, there was none to remove, or the box has none (Run_RegValue is
  // empty). False when it could not be made or removed, and on WIN7 and WIN8
  // for a program that only the registry way could start (no Run_RegHkey,
  // not Vantrel_64.exe): nothing was done there.
  bool logon_done = false;
  // What was done, for the log: "ticked, HKEY_LOCAL_MACHINE\SOFTWARE\X\On=1,
  // Run value HKEY_LOCAL_MACHINE\...\Run\Menu="D:\menu.exe" written".
  std::string record;
};

// Writes the state of the checkbox `record` for `ticked` and switches its
// start at logon for the run `facts`. A refused registry write is also
// logged as "Registry write refused:" and the value. Raises what
// HiveFromText raises for a hive that is no number.
CheckboxSwitch SwitchCheckbox(const CheckboxRecord& record, bool ticked,
                              const MenuRunContext& facts, MenuServices& services);

// The scheduled task's command lines for a program path (quoted, so that a
// path with blanks still names one program).
std::string TaskCreateCommand(const std::string& program);
std::string TaskDeleteCommand();

}  // namespace cdmenu
