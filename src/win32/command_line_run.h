// The modes of a line of switches that show no menu: the usage, a listing,
// and the refusal of bad switches.
#pragma once

#include <windows.h>

#include "app/command_switches.h"

namespace cdmenu::win32 {

// Runs `switches` (mode other than kMenu, or refused) and returns the
// process's exit code. Output goes to ConsoleOutput; without one the usage
// and a refusal are shown in a message box, and a listing is not shown.
int RunCommandLine(const CommandSwitches& switches, HINSTANCE instance);

}  // namespace cdmenu::win32
