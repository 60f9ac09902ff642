#include "app/single_instance.h"

#include <cstdlib>
#include <string>

namespace cdmenu {

void GuardSingleInstance(MainForm& main) {
  platform::System& system = main.platform.system;
  main.g_GlobalEventString = main.g_strOEM + " Setup CD Utility";
  main.g_GlobalEventHandle = system.OpenNamedEvent(main.g_GlobalEventString);
  if (main.g_GlobalEventHandle != 0) {
    const std::string warning =
        "One instance of this program is running.\r\nYou can not execute it twice at the same "
        "time!";
    main.platform.message_boxes.Show(warning, platform::kMbOkOnly | platform::kMbExclamation,
                                     main.g_strSetupCDUtilityTitle);
    main.WriteLog(warning);
    system.Terminate(0);
  }
  main.g_GlobalEventHandle = system.CreateNamedEvent(main.g_GlobalEventString);
}

void StartExplorerOnProgramDrive(MainForm& main) {
  platform::System& system = main.platform.system;
  system.StartProgram("explorer.exe " + system.ProgramFolder().substr(0, 2),
                      platform::WindowMode::kNormalFocus);
}

void EndProgram(MainForm& main) {
  platform::System& system = main.platform.system;
  const std::string handle = std::to_string(main.g_GlobalEventHandle);
  if (system.CloseHandle(main.g_GlobalEventHandle)) {
    main.WriteLog("EndProgram:CloseHandle(" + handle + ") is OK");
  } else {
    main.WriteLog("EndProgram:CloseHandle(" + handle + ") is not OK");
  }
  if (main.log.g_nLogFileNumber > 0) main.log.Close();
  system.Terminate(0);
  std::abort();  // Terminate does not come back
}

}  // namespace cdmenu
