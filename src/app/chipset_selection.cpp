#include "app/chipset_selection.h"

#include "actions/browse_doc.h"
#include "app/agreement_window.h"
#include "app/single_instance.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/model_match.h"

namespace cdmenu {
namespace {

constexpr char kErrorPrefix[] = "Autorun_ini_Run-Error_Handler:";

// Runs one step; an error is logged and the walk goes on after the step.
template <typename Step>
void LoggedStep(MainForm& main, Step&& step) {
  RunStep(std::forward<Step>(step), [&](const RunError& error) {
    main.WriteLog(std::string(kErrorPrefix) + "(" + std::to_string(error.number()) + ") " +
                  error.description());
  });
}

void ShowReadme(MainForm& main, int16_t number, const std::string& readme) {
  const std::string n = NumStr(static_cast<long long>(number));
  if (readme.empty()) {
    main.WriteLog("Readme file for " + n + " chipset is not available.");
    return;
  }
  main.WriteLog("Show Readme file for " + n + " chipset:" + readme);
  const std::string extension = readme.size() >= 3 ? readme.substr(readme.size() - 3) : readme;
  LoggedStep(main, [&] {
    int16_t result = BrowseDoc(main.platform.windows.Handle(main.form), extension, readme,
                               main.platform.shell, main.platform.files, main.platform.system);
    if (result == kBrowseDocNoProgram) {
      main.WriteLog("Autorun_ini_Run:Can not find a program associated with the file extension: ." +
                    extension + ".");
    } else if (result == kBrowseDocStartFailed) {
      main.WriteLog("Autorun_ini_Run:Document can not be Opened:" + readme);
    }
  });
}

// The chipset was chosen: readme, menu file and agreement.
void HandOff(MainForm& main, int16_t number, const ChipsetRecord& record) {
  ShowReadme(main, number, record.README);
  main.WriteLog("g_strFinalINI = " + record.RUN);
  main.g_strFinalINI = record.RUN;
  LoggedStep(main, [&] {
    AgreementWindow agreement(main.platform, &main.form);
    agreement.sFile = main.g_strAppRoot + "licence.txt";
    agreement.Get_Agreement(&main.licenceAgree);
  });
  if (!main.licenceAgree) EndProgram(main);
}

}  // namespace

void Autorun_ini_Run(MainForm& main) {
  main.WriteLog("Total number of supported chipset:" +
                NumStr(static_cast<long long>(main.g_ChipsetIndex)));
  // A last head without key lines counts a record that was never stored.
  size_t count = main.g_ChipsetIndex > 0 ? static_cast<size_t>(main.g_ChipsetIndex) : 0;
  if (main.g_ChipsetRecords.size() <= count) main.g_ChipsetRecords.resize(count + 1);
  // An int16_t i would wrap to -32768 after 32,767 and index before the records.
  for (int n = 1; n <= main.g_ChipsetIndex; ++n) {
    const int16_t i = static_cast<int16_t>(n);
    ChipsetRecord& record = main.g_ChipsetRecords[n];
    if (InStrI(record.SupportOS, main.g_strOS) == 0) continue;
    main.WriteLog("OS " + main.g_strOS + " is supported by " + NumStr(static_cast<long long>(i)) +
                  "chipset.");
    bool fits = false;
    LoggedStep(main, [&] {
      fits = SectionFitsBoard(BoardSection::kChipset, i, record.SupportMBModel, main.g_strModel,
                              main.g_bModelKnown, &record.Reg, main.registry, main.log);
    });
    if (!fits) continue;
    HandOff(main, i, record);
    return;
  }
  const std::string model = main.g_bModelKnown && !main.g_strModel.empty()
                                ? "board model " + main.g_strModel
                                : "no board model";
  main.WriteLog("Autorun_ini_Run:No chipset fits OS " + main.g_strOS + " and " + model +
                " (chipsets:" + NumStr(static_cast<long long>(main.g_ChipsetIndex)) +
                "). Opening Explorer, the program ends.");
  LoggedStep(main, [&] { StartExplorerOnProgramDrive(main); });
  EndProgram(main);
}

}  // namespace cdmenu
