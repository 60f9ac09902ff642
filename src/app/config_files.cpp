/*
 * Runs the two configuration readings of the start-up and turns the outcome of each into nullopt,
 * to go on, or into the ending the program takes. The parsing is left to ReadMasterFile and
 * ReadMenuFile; what is chosen here is the message box, the log record and the ending. Before the
 * menu file is read, the board model and the registry may replace it with another, and the shared
 * facts are updated so that later messages name that file.
 */
#include "app/config_files.h"

#include "app/single_instance.h"
#include "common/maker.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/master_file.h"
#include "config/menu_file.h"

namespace cdmenu {
namespace {

// A section head of no known kind: the file's path in a critical box titled
// with the window's caption, and the same in the log.
StartupEnding SyntaxError(MenuServices& services, StartupView& view, const std::string& path) {
  const std::string message = "Syntax error(s) in " + path;
  services.platform.message_boxes.Show(message, platform::kMbOkOnly | platform::kMbCritical,
                                       view.Caption());
  services.WriteLog(message);
  return StartupEnding::kSyntaxError;
}

// The two board models whose menu file depends on a registry value.
std::string SpecialCasePath(MenuRunContext* facts, RegistryAccess& registry,
                            const std::string& path) {
  const std::string& model = facts->model;
  std::string chosen = path;
  // The model is compared with upper case names, so Ini_Read must have raised it before. The
  // registry is asked only when the model fits; any other model keeps `path` and leaves
  // facts->menu_file alone.
  if (model == "K4TR2" && ToUpper(registry.GetRegString(kMakerKey, "Graphic")) == "RN50") {
    chosen = facts->app_root + "TR2_64.ini";
    facts->menu_file = chosen;
  }
  if ((model == "K4TM6" || model == "K4TMV") &&
      ToUpper(registry.GetRegString(kMakerKey, "Audio")) == "1") {
    chosen = facts->app_root + "TM6P_64.ini";
    facts->menu_file = chosen;
  }
  return chosen;
}

// A dialog for this board on another system: its message, when it has one.
StartupEnding NotForThisSystem(MenuServices& services, const MenuRunContext& facts,
                               const DialogRecord& dialog) {
  // A dialog without a message ends the program with no box, but with the same closing record and
  // ending.
  if (!dialog.NonsupportOSMsg.empty()) {
    services.platform.message_boxes.Show(dialog.NonsupportOSMsg, platform::kMbOkOnly, facts.title);
    services.WriteLog("NonsupportOSMsg of g_strModel=" + dialog.NonsupportOSMsg);
  }
  services.WriteLog("!!!EndProgram!!!");
  return StartupEnding::kNonsupportOSMsg;
}

// The one record that says why the program ends when no dialog fits.
void LogNoDialogFits(MenuServices& services, const MenuRunContext& facts, int16_t dialogs) {
  // For WIN7, model K4TR2 and 3 dialogs the record begins "Ini_Read:No dialog fits OS WIN7 and
  // board model K4TR2 (dialogs:3)."; an empty model reads "no board model".
  const std::string model = facts.model.empty() ? "no board model" : "board model " + facts.model;
  services.WriteLog("Ini_Read:No dialog fits OS " + facts.os + " and " + model +
                    " (dialogs:" + NumStr(static_cast<long long>(dialogs)) +
                    "). Opening Explorer, the program ends.");
}

}  // namespace

std::optional<StartupEnding> Autorun_ini_Read(const std::string& path, const MenuRunContext& facts,
                                              ChipsetRecords& records, MenuServices& services,
                                              StartupView& view) {
  MasterFileRead read = ReadMasterFile(path, facts.os, facts.app_root, records,
                                       services.platform.files, services.log);
  // Done before the outcome is looked at, because the syntax error box takes its title from
  // view.Caption() and so shows the caption of a file that was only partly read. An empty caption
  // leaves the window's own.
  if (!read.caption.empty()) view.SetCaption(read.caption);
  switch (read.outcome) {
    case ReadOutcome::kRead:
      return std::nullopt;
    case ReadOutcome::kCannotOpen:
      // It was there a moment ago: the disc cannot be read.
      services.platform.message_boxes.Show("Can not read " + read.path + " from the CD.",
                                           platform::kMbOkOnly | platform::kMbCritical,
                                           facts.title);
      services.WriteLog(
          "Autorun_ini_Read-Error_Handler:Can not read Setup CD configuration file, " + read.path +
          ".");
      return StartupEnding::kCannotRead;
    case ReadOutcome::kSyntaxError:
      return SyntaxError(services, view, read.path);
    // Every other outcome counts as a foreign CD and ends without a box or a log record from here.
    default:
      return StartupEnding::kNotOurCd;
  }
}

std::optional<StartupEnding> Ini_Read(const std::string& requested, MenuRunContext* facts,
                                      MenuRecords& records, MenuServices& services,
                                      StartupView& view, int16_t* dialog) {
  // Must come before SpecialCasePath, which compares the model with upper case names.
  facts->model = ToUpper(facts->model);
  std::string path = SpecialCasePath(facts, services.registry, SingleBackslash(requested));
  MenuFileRead read =
      ReadMenuFile(path, MenuTarget{*facts, records, view.Elements(), services.platform.pictures},
                   services.platform.files, services.registry, services.log);
  switch (read.outcome) {
    // *dialog is written only on this path; with any ending the caller's value stays as it was.
    case ReadOutcome::kRead:
      *dialog = read.dialog;
      return std::nullopt;
    // The box names facts->menu_file, which SpecialCasePath has changed if it picked another file.
    case ReadOutcome::kCannotOpen:
      services.platform.message_boxes.Show(
          "Can not read Setup CD configuration file: " + facts->menu_file + ".",
          platform::kMbOkOnly, facts->title);
      return StartupEnding::kCannotRead;
    case ReadOutcome::kSyntaxError:
      return SyntaxError(services, view, read.path);
    case ReadOutcome::kOtherSystem:
      // Here read.dialog is the index of the dialog whose message is shown, not one to open.
      return NotForThisSystem(services, *facts, records.g_DialogRecords[read.dialog]);
    case ReadOutcome::kNoFittingDialog:
    case ReadOutcome::kNotOurCd:
      // Only the missing dialog is logged here; both outcomes then share the step to Explorer and
      // the ending.
      if (read.outcome == ReadOutcome::kNoFittingDialog) {
        LogNoDialogFits(services, *facts, records.g_DialogIndex);
      }
      // A quiet run opens no Explorer window. What RunStep returns is not looked at, so the ending
      // is the same either way.
      if (!services.quiet) RunStep([&] { StartExplorerOnProgramDrive(services.platform.system); });
      return StartupEnding::kNoDialog;
  }
  // Each case above returns; this line serves an outcome that has no case.
  return StartupEnding::kNoDialog;
}

}  // namespace cdmenu
