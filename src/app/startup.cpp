#include "app/startup.h"

#include <optional>
#include <string>

#include "actions/ssl_caching_setting.h"
#include "app/board_model.h"
#include "app/chipset_selection.h"
#include "app/config_files.h"
#include "app/os_identify.h"
#include "app/single_instance.h"
#include "app/window_construction.h"
#include "common/file_check.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/master_file.h"

namespace cdmenu {
namespace {

constexpr int kLogOn = 1;
constexpr int kLogReplace = 2;

// Runs statements in order under the load handler's error handling.
class LoadRunner {
 public:
  explicit LoadRunner(MainForm& main) : main_(main) {}

  template <typename... Statements>
  void Run(Statements&&... statements) {
    auto on_error = [this](const RunError& error) { Handle(error); };
    (RunStep(std::forward<Statements>(statements), on_error), ...);
  }

 private:
  // A missing file lets the start-up go on; anything else ends it.
  void Handle(const RunError& error) {
    main_.WriteLog("Form_Load-Err_handler:" + NumStr(static_cast<long long>(error.number())) +
                   "->" + error.description());
    if (error.number() != kErrFileNotFound) Fatal();
  }

  [[noreturn]] void Fatal() {
    main_.platform.message_boxes.Show(
        "Error!!\r\nPlease double check if you select the Correct Windows Edition",
        platform::kMbOkOnly, main_.g_strSetupCDUtilityTitle);
    EndProgram(main_);
  }

  MainForm& main_;
};

// The program's folder with exactly one trailing backslash. A drive root
// ("D:\") has its backslash already; a network path keeps its leading "\\".
std::string ApplicationRoot(const std::string& program_folder) {
  if (!program_folder.empty() && program_folder.back() == '\\') return program_folder;
  return program_folder + "\\";
}

void HideTemplate(forms::Control& control) {
  control.SetEnabled(false);
  control.SetVisible(false);
}

}  // namespace

void FormLoad(MainForm& main) {
  platform::System& system = main.platform.system;
  int32_t flags = 0;
  bool master_present = false;
  bool probe_needed = false;
  std::string command_line;
  LoadRunner runner(main);
  runner.Run(
      [&] {
        main.g_strOEM = kOem;
        main.g_strSetupCDUtilityTitle =
            main.g_strOEM + " Server Systems and Motherboards Drivers & Tools Setup CD";
      },
      [&] {
        flags = RoundToInt32OrThrow(
            LeadingNumber(Trim(main.registry.GetRegString(kMakerKey, "SETUP DEBUG LOG"))));
        main.log.g_bLog = (flags & kLogOn) != 0;
      },
      [&] {
        if (main.log.g_bLog) {
          main.log.Open((flags & kLogReplace) != 0);
          main.cmdINICheck().SetEnabled(true);
          main.cmdINICheck().SetVisible(true);
        } else {
          main.cmdINICheck().SetEnabled(false);
          main.cmdINICheck().SetVisible(false);
        }
      },
      [&] { GuardSingleInstance(main); },
      [&] {
        std::optional<std::string> restored = RestoreInterruptedSslCaching(main.platform.registry);
        if (restored) main.WriteLog(*restored);
      },
      [&] {
        main.g_strAppRoot = ApplicationRoot(system.ProgramFolder());
        main.WriteLog("Application root=" + main.g_strAppRoot);
      },
      [&] { IdentifyOS(main.platform.version_library, main.registry, &main.g_strOS); },
      [&] { main.WriteLog("OS=" + main.g_strOS); },
      [&] {
        master_present = FileCheck(main.g_strAppRoot + kMasterFileName, kFileCheckPathMode,
                                   main.g_strAppRoot, main.platform.files) == 1;
      },
      [&] {
        if (master_present) main.WriteLog("Before Autorun_ini_Read...");
      },
      [&] {
        if (master_present) Autorun_ini_Read(main, main.g_strAppRoot + kMasterFileName);
      },
      [&] {
        if (master_present) main.WriteLog("After Autorun_ini_Read...");
      },
      [&] {
        command_line = system.CommandLine();
        if (master_present || Trim(command_line).empty()) {
          main.g_strModel = main.registry.GetRegString(kMakerKey, "MBModel");
          probe_needed = main.g_strModel.empty();
          if (!probe_needed) main.g_bModelKnown = true;
        } else {
          main.g_strModel = command_line;
          main.WriteLog("Command='" + command_line + "'");
        }
      },
      [&] {
        if (probe_needed) {
          main.g_bModelKnown = ProbeModel(&main.g_strModel, system, main.registry, main.log);
        }
      },
      [&] {
        if (probe_needed && !main.g_bModelKnown) {
          if (main.g_strOS == "WIN2K" || main.g_strOS == "WINNT") StartExplorerOnProgramDrive(main);
        }
      },
      [&] {
        if (probe_needed && !main.g_bModelKnown) EndProgram(main);
      },
      [&] {
        if (master_present) main.WriteLog("Before Autorun_ini_Run...");
      },
      [&] {
        if (master_present) Autorun_ini_Run(main);
      },
      [&] {
        if (master_present) main.WriteLog("After Autorun_ini_Run...");
      },
      [&] {
        HideTemplate(main.cmdButton0());
        HideTemplate(main.lblText0());
        HideTemplate(main.picLogo0());
        HideTemplate(main.chkLabel0());
      },
      [&] {
        if (main.g_strFinalINI.empty()) main.g_strFinalINI = system.ProgramBaseName() + ".ini";
      },
      [&] { main.WriteLog("Before Ini_Read(" + main.g_strAppRoot + main.g_strFinalINI + ")"); },
      [&] { Ini_Read(main, main.g_strAppRoot + main.g_strFinalINI); },
      [&] { main.WriteLog("After Ini_Read(" + main.g_strAppRoot + main.g_strFinalINI + ")"); },
      [&] { PlaceCompanyLine(main); });
}

}  // namespace cdmenu
