// One running copy per logon, marked by a named event; and the orderly end.
#pragma once

#include <string>

#include "app/menu_services.h"
#include "app/startup_ending.h"
#include "platform/system.h"

namespace cdmenu {

// Names the event after the OEM name. When another copy holds it, shows the
// warning (titled `title`), logs it and returns false: the program is to end
// at once, without EndProgram. Otherwise creates the event, keeps its handle
// in services.instance_event (0 when it cannot be created) and returns true.
bool GuardSingleInstance(MenuServices& services, const std::string& oem, const std::string& title);

// The orderly end: releases the event (logging whether that worked) and
// closes the log. The caller then ends the process.
void EndProgram(MenuServices& services);

// The end of a run whose start-up ended with `ending` (not kMenu): through
// EndProgram where the ending goes through it. The caller then ends the
// process.
void EndAfterStartup(StartupEnding ending, MenuServices& services);

// Starts Explorer, in a normal window, on the drive of the program's folder
// ("explorer.exe D:"). Raises what starting a program raises.
void StartExplorerOnProgramDrive(platform::System& system);

}  // namespace cdmenu
