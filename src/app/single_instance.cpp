/*
 * Marks a running copy with a named event and cleans up at the end of the run. GuardSingleInstance
 * stores the event's name and handle in MenuServices, where EndProgram later finds the handle to
 * close.
 */
#include "app/single_instance.h"

namespace cdmenu {

bool GuardSingleInstance(MenuServices& services, const std::string& oem, const std::string& title) {
  platform::System& system = services.platform.system;
  services.instance_event_name = oem + " Setup CD Utility";
  services.instance_event = system.OpenNamedEvent(services.instance_event_name);
  // A handle other than 0 means the event already exists, so another copy holds it. The handle
  // opened here stays in services.
  if (services.instance_event != 0) {
    const std::string warning =
        "One instance of this program is running.\r\nYou can not execute it twice at the same "
        "time!";
    services.platform.message_boxes.Show(warning, platform::kMbOkOnly | platform::kMbExclamation,
                                         title);
    services.WriteLog(warning);
    return false;
  }
  services.instance_event = system.CreateNamedEvent(services.instance_event_name);
  return true;
}

void StartExplorerOnProgramDrive(platform::System& system) {
  // The first two characters of the program folder are the drive: "C:\Menu" gives the command
  // "explorer.exe C:".
  system.StartProgram("explorer.exe " + system.ProgramFolder().substr(0, 2),
                      platform::WindowMode::kNormalFocus);
}

void EndProgram(MenuServices& services) {
  platform::System& system = services.platform.system;
  const std::string handle = std::to_string(services.instance_event);
  if (system.CloseHandle(services.instance_event)) {
    services.WriteLog("EndProgram:CloseHandle(" + handle + ") is OK");
  } else {
    services.WriteLog("EndProgram:CloseHandle(" + handle + ") is not OK");
  }
  // The log closes last, because the outcome of CloseHandle is still written to it.
  if (services.log.g_nLogFileNumber > 0) services.log.Close();
}

// Endings for which EndsThroughEndProgram is false leave the event and the log untouched here.
void EndAfterStartup(StartupEnding ending, MenuServices& services) {
  if (EndsThroughEndProgram(ending)) EndProgram(services);
}

}  // namespace cdmenu
