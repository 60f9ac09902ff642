#include "config/menu_file.h"

#include <cstdint>
#include <functional>

#include "app/single_instance.h"
#include "app/window_construction.h"
#include "common/run_error.h"
#include "common/text.h"
#include "config/config_file_reader.h"
#include "config/config_line.h"
#include "config/menu_sections.h"
#include "config/model_match.h"
#include "config/syntax_error.h"

namespace cdmenu {
namespace {

// Runs one step; a failing step is skipped.
void Step(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunError&) {
  }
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

[[noreturn]] void CannotRead(MainForm& main) {
  main.platform.message_boxes.Show(
      "Can not read Setup CD configuration file: " + main.g_strFinalINI + ".", platform::kMbOkOnly,
      main.g_strSetupCDUtilityTitle);
  EndProgram(main);
}

bool ModelMatches(const MainForm& main, const std::string& list) {
  return !list.empty() && !main.g_strModel.empty() &&
         CountModelMatches(list, main.g_strModel, ",") > 0;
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

// The first dialog that fits; 0 when none does.
int16_t ChooseDialog(MainForm& main) {
  for (int16_t n = 1; n <= main.g_DialogIndex; ++n) {
    if (static_cast<size_t>(n) >= main.g_DialogRecords.size()) break;  // no key line: no record
    DialogRecord& dialog = main.g_DialogRecords[n];
    if (InStrI(dialog.SupportOS, main.g_strOS) == 0) {
      if (ModelMatches(main, dialog.SupportMBModel)) NotForThisSystem(main, dialog);
      continue;
    }
    main.WriteLog("OS " + main.g_strOS + " is supported by " + NumStr(static_cast<long long>(n)) +
                  "dialog.");
    bool supported = false;
    Step([&] {
      supported = SectionFitsBoard(BoardSection::kDialog, n, dialog.SupportMBModel, main.g_strModel,
                                   true, &dialog.Reg, main.registry, main.log);
    });
    if (supported) return n;
  }
  return 0;
}

}  // namespace

void Ini_Read(MainForm& main, const std::string& requested) {
  std::string path = SingleBackslash(requested);
  main.g_strModel = ToUpper(main.g_strModel);
  path = SpecialCasePath(main, path);

  ConfigFileReader reader(main.platform.files, main.log, main.g_strAppRoot);
  reader.set_log_lines(true);
  if (!reader.Open(path)) CannotRead(main);
  MenuSection section = MenuSection::kNone;
  std::string line;
  while (reader.Next(&line)) {
    if (IsSectionHead(line)) {
      section = MenuSectionOf(line);
      if (section == MenuSection::kNone) EndOnSyntaxError(main, reader);
      Step([&] { StartMenuSection(main, section); });
    } else {
      Step([&] { ReadMenuKeyLine(main, section, line); });
    }
  }
  main.WriteLog("Total number of supported Dialogs:" +
                NumStr(static_cast<long long>(main.g_DialogIndex)));

  int16_t chosen = ChooseDialog(main);
  if (chosen == 0) {
    const std::string model =
        main.g_strModel.empty() ? "no board model" : "board model " + main.g_strModel;
    main.WriteLog("Ini_Read:No dialog fits OS " + main.g_strOS + " and " + model +
                  " (dialogs:" + NumStr(static_cast<long long>(main.g_DialogIndex)) +
                  "). Opening Explorer, the program ends.");
    platform::System& system = main.platform.system;
    Step([&] {
      system.StartProgram("explorer.exe " + system.ProgramFolder().substr(0, 2),
                          platform::WindowMode::kNormalFocus);
    });
    EndProgram(main);
  }
  ApplyDialogSettings(main, main.g_DialogRecords[chosen]);
  BuildMenuWindow(main);
}

}  // namespace cdmenu
