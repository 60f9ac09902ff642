/*
 * Walks the chipset records in order, takes the first one that lists the running system and fits
 * the board, shows its readme and asks for the agreement. Steps run through LoggedStep turn an
 * error into a log line, so their result keeps the value set beforehand, which is the cautious
 * one: no fit, not agreed. An empty return means the agreement was accepted; otherwise the return
 * says how the startup ended. A quiet run opens neither a readme nor Explorer.
 */
#include "app/chipset_selection.h"

#include "actions/browse_doc.h"
#include "app/single_instance.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/model_match.h"

namespace cdmenu {
namespace {

constexpr char kErrorPrefix[] = "Autorun_ini_Run-Error_Handler:";

// Runs one step; an error is logged and the walk goes on after the step.
template <typename Step>
void LoggedStep(MenuServices& services, Step&& step) {
  RunStep(std::forward<Step>(step), [&](const RunError& error) {
    services.WriteLog(std::string(kErrorPrefix) + "(" + std::to_string(error.number()) + ") " +
                      error.description());
  });
}

void ShowReadme(MenuServices& services, StartupView& view, int16_t number,
                const std::string& readme) {
  const std::string n = NumStr(static_cast<long long>(number));
  if (readme.empty()) {
    services.WriteLog("Readme file for " + n + " chipset is not available.");
    return;
  }
  services.WriteLog("Show Readme file for " + n + " chipset:" + readme);
  if (services.quiet) return;
  // The last three characters serve as the extension: "readme.txt" gives "txt". A shorter name is
  // passed whole, since size() - 3 would wrap below zero and substr would throw.
  const std::string extension = readme.size() >= 3 ? readme.substr(readme.size() - 3) : readme;
  LoggedStep(services, [&] {
    forms::Platform& platform = services.platform;
    int16_t result =
        BrowseDoc(view.Owner(), extension, readme, platform.shell, platform.files, platform.system);
    if (result == kBrowseDocNoProgram) {
      services.WriteLog(
          "Autorun_ini_Run:Can not find a program associated with the file extension: ." +
          extension + ".");
    } else if (result == kBrowseDocStartFailed) {
      services.WriteLog("Autorun_ini_Run:Document can not be Opened:" + readme);
    }
  });
}

// The chipset was chosen: readme, menu file and agreement.
std::optional<StartupEnding> HandOff(MenuServices& services, StartupView& view,
                                     MenuRunContext* facts, int16_t number,
                                     const ChipsetRecord& record) {
  ShowReadme(services, view, number, record.README);
  services.WriteLog("g_strFinalINI = " + record.RUN);
  // Both facts are set before the agreement is asked, so they hold this chipset even when the
  // return is kDeclined.
  facts->chipset = number;
  facts->menu_file = record.RUN;
  bool agreed = false;
  // The file name is appended without a separator, so app_root has to end with one. An error while
  // asking leaves agreed false and counts as declined.
  LoggedStep(services, [&] { agreed = view.AskAgreement(facts->app_root + "licence.txt"); });
  if (!agreed) return StartupEnding::kDeclined;
  return std::nullopt;
}

}  // namespace

std::optional<StartupEnding> Autorun_ini_Run(ChipsetRecords& records, MenuRunContext* facts,
                                             MenuServices& services, StartupView& view) {
  services.WriteLog("Total number of supported chipset:" +
                    NumStr(static_cast<long long>(records.g_ChipsetIndex)));
  // A last head without key lines counts a record that was never stored.
  size_t count = records.g_ChipsetIndex > 0 ? static_cast<size_t>(records.g_ChipsetIndex) : 0;
  // Records are numbered from 1 and slot 0 is not read here, so a count of 3 needs 4 slots. The
  // resize comes before the loop because it may move the records that the loop refers to.
  if (records.g_ChipsetRecords.size() <= count) records.g_ChipsetRecords.resize(count + 1);
  const std::string& os = facts->os;
  // An int16_t i would wrap to -32768 after 32,767 and index before the records.
  for (int n = 1; n <= records.g_ChipsetIndex; ++n) {
    const int16_t i = static_cast<int16_t>(n);
    ChipsetRecord& record = records.g_ChipsetRecords[n];
    // A match anywhere in SupportOS counts, in upper or lower case; 0 means not found.
    if (InStrI(record.SupportOS, os) == 0) continue;
    services.WriteLog("OS " + os + " is supported by " + NumStr(static_cast<long long>(i)) +
                      "chipset.");
    // Reset for each record, so an error in the board test skips this chipset and the next one is
    // tried.
    bool fits = false;
    LoggedStep(services, [&] {
      fits = SectionFitsBoard(BoardSection::kChipset, i, record.SupportMBModel, facts->model,
                              facts->model_known, &record.Reg, services.registry, services.log);
    });
    if (!fits) continue;
    // The first fit settles the choice: a declined agreement does not lead on to later chipsets.
    return HandOff(services, view, facts, i, record);
  }
  const std::string model = facts->model_known && !facts->model.empty()
                                ? "board model " + facts->model
                                : "no board model";
  services.WriteLog("Autorun_ini_Run:No chipset fits OS " + os + " and " + model +
                    " (chipsets:" + NumStr(static_cast<long long>(records.g_ChipsetIndex)) +
                    "). Opening Explorer, the program ends.");
  if (!services.quiet) {
    LoggedStep(services, [&] { StartExplorerOnProgramDrive(services.platform.system); });
  }
  return StartupEnding::kNoChipset;
}

}  // namespace cdmenu
