#include "app/config_files.h"

#include "app/single_instance.h"
#include "app/window_construction.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/master_file.h"
#include "config/menu_file.h"

namespace cdmenu {
namespace {

// A section head of no known kind: the file's path in a critical box titled
// with the window's caption, the same in the log, and the end.
[[noreturn]] void EndOnSyntaxError(MainForm& main, const std::string& path) {
  const std::string message = "Syntax error(s) in " + path;
  main.platform.message_boxes.Show(message, platform::kMbOkOnly | platform::kMbCritical,
                                   main.form.caption());
  main.WriteLog(message);
  EndProgram(main);
}

// The two board models whose menu file depends on a registry value.
std::string SpecialCasePath(MainForm& main, const std::string& path) {
  const std::string& model = main.g_strModel;
  std::string chosen = path;
  if (model == "K4TR2" && ToUpper(main.registry.GetRegString(kMakerKey, "Graphic")) == "RN50") {
    chosen = main.g_strAppRoot + "TR2_64.ini";
    main.g_strFinalINI = chosen;
  }
  if ((model == "K4TM6" || model == "K4TMV") &&
      ToUpper(main.registry.GetRegString(kMakerKey, "Audio")) == "1") {
    chosen = main.g_strAppRoot + "TM6P_64.ini";
    main.g_strFinalINI = chosen;
  }
  return chosen;
}

// A dialog for this board on another system ends the program.
[[noreturn]] void NotForThisSystem(MainForm& main, const DialogRecord& dialog) {
  if (!dialog.NonsupportOSMsg.empty()) {
    main.platform.message_boxes.Show(dialog.NonsupportOSMsg, platform::kMbOkOnly,
                                     main.g_strSetupCDUtilityTitle);
    main.WriteLog("NonsupportOSMsg of g_strModel=" + dialog.NonsupportOSMsg);
  }
  main.WriteLog("!!!EndProgram!!!");
  EndProgram(main);
}

}  // namespace

MenuTarget MenuTargetOf(MainForm& main) {
  return MenuTarget{{main.g_strOS, main.g_strAppRoot, main.g_strOEM, main.g_strModel},
                    main,
                    main.menu_window,
                    main.platform.pictures};
}

void Autorun_ini_Read(MainForm& main, const std::string& path) {
  MasterFileRead read =
      ReadMasterFile(path, main.g_strOS, main.g_strAppRoot, main, main.platform.files, main.log);
  if (!read.caption.empty()) main.form.SetCaption(read.caption);
  switch (read.outcome) {
    case ReadOutcome::kRead:
      return;
    case ReadOutcome::kCannotOpen:
      // It was there a moment ago: the disc cannot be read.
      main.platform.message_boxes.Show("Can not read " + read.path + " from the CD.",
                                       platform::kMbOkOnly | platform::kMbCritical,
                                       main.g_strSetupCDUtilityTitle);
      main.WriteLog("Autorun_ini_Read-Error_Handler:Can not read Setup CD configuration file, " +
                    main.platform.system.ProgramBaseName() + ".ini" + ".");
      break;
    case ReadOutcome::kSyntaxError:
      EndOnSyntaxError(main, read.path);
    default:
      break;
  }
  EndProgram(main);
}

namespace {

// The one record that says why the program ends when no dialog fits.
void LogNoDialogFits(MainForm& main) {
  const std::string model =
      main.g_strModel.empty() ? "no board model" : "board model " + main.g_strModel;
  main.WriteLog("Ini_Read:No dialog fits OS " + main.g_strOS + " and " + model +
                " (dialogs:" + NumStr(static_cast<long long>(main.g_DialogIndex)) +
                "). Opening Explorer, the program ends.");
}

}  // namespace

void Ini_Read(MainForm& main, const std::string& requested) {
  main.g_strModel = ToUpper(main.g_strModel);
  std::string path = SpecialCasePath(main, SingleBackslash(requested));
  MenuFileRead read =
      ReadMenuFile(path, MenuTargetOf(main), main.platform.files, main.registry, main.log);
  switch (read.outcome) {
    case ReadOutcome::kRead:
      break;
    case ReadOutcome::kCannotOpen:
      main.platform.message_boxes.Show(
          "Can not read Setup CD configuration file: " + main.g_strFinalINI + ".",
          platform::kMbOkOnly, main.g_strSetupCDUtilityTitle);
      EndProgram(main);
    case ReadOutcome::kSyntaxError:
      EndOnSyntaxError(main, read.path);
    case ReadOutcome::kOtherSystem:
      NotForThisSystem(main, main.g_DialogRecords[read.dialog]);
    case ReadOutcome::kNoFittingDialog:
      LogNoDialogFits(main);
      [[fallthrough]];
    case ReadOutcome::kNotOurCd:
      RunStep([&] { StartExplorerOnProgramDrive(main); });
      EndProgram(main);
  }
  ApplyDialogSettings(main, main.g_DialogRecords[read.dialog]);
  BuildMenuWindow(main);
}

}  // namespace cdmenu
