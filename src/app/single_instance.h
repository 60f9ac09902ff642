// One running copy per logon, marked by a named event; and the orderly end.
#pragma once

#include "app/main_form.h"

namespace cdmenu {

// Sets g_GlobalEventString. When another copy holds the event, shows the
// warning, logs it and terminates at once; otherwise creates the event and
// keeps its handle in g_GlobalEventHandle (0 when it cannot be created).
void GuardSingleInstance(MainForm& main);

// Releases the event, closes the log and terminates the program.
[[noreturn]] void EndProgram(MainForm& main);

// Starts Explorer, in a normal window, on the drive of the program's folder
// ("explorer.exe D:"). Raises what starting a program raises.
void StartExplorerOnProgramDrive(MainForm& main);

}  // namespace cdmenu
