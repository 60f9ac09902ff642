/*
 * Runs the start-up as a list of small statements handed to one runner, each of which may log,
 * fill the run's facts or give an ending. The first ending makes the runner pass over the
 * statements behind it, and no ending at all means the menu is shown. Settings from the registry,
 * the switches and the master file flow into the shared facts, where later statements read them,
 * so the order of the list matters. Once the menu file is read, the view builds the window from
 * the same records and facts.
 */
#include "app/startup.h"

#include <optional>
#include <string>
#include <type_traits>

#include "actions/ssl_caching_setting.h"
#include "app/board_model.h"
#include "app/chipset_selection.h"
#include "app/config_files.h"
#include "app/os_identify.h"
#include "app/single_instance.h"
#include "common/file_check.h"
#include "common/maker.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/master_file.h"

namespace cdmenu {
namespace {

// Bits of the registry's log flags. Only bit 1 turns the log on: 3 opens a replaced log, while 2
// alone opens none.
constexpr int kLogOn = 1;
constexpr int kLogReplace = 2;

using MaybeEnding = std::optional<StartupEnding>;

// Runs statements in order under the load handler's error handling, until
// one of them gives an ending.
class LoadRunner {
 public:
  LoadRunner(MenuServices& services, const std::string& title)
      : services_(services), title_(title) {}

  // The fold over the comma operator calls RunOne from left to right, so the statements run in the
  // order they are written.
  template <typename... Statements>
  StartupEnding Run(Statements&&... statements) {
    (RunOne(std::forward<Statements>(statements)), ...);
    return ending_.value_or(StartupEnding::kMenu);
  }

 private:
  template <typename Statement>
  void RunOne(Statement&& statement) {
    // Once there is an ending, the remaining statements are still visited but not run.
    if (ending_) return;
    RunStep(
        [&] {
          // A statement may return nothing or a MaybeEnding; an empty one lets the run go on.
          if constexpr (std::is_void_v<decltype(statement())>) {
            statement();
          } else {
            ending_ = statement();
          }
        },
        [this](const RunError& error) { Handle(error); });
  }

  // A missing file lets the start-up go on; anything else ends it. A library
  // that is there but cannot be loaded (an unreadable VerBuild.dll) is named.
  void Handle(const RunError& error) {
    // Logged before the choice below, so an error that is passed over still leaves its trace.
    services_.WriteLog("Form_Load-Err_handler:" + NumStr(static_cast<long long>(error.number())) +
                       "->" + error.description());
    // The rest of the raising statement is lost and the run resumes at the next one. That is why
    // steps that must happen regardless stand in statements of their own.
    if (error.number() == kErrFileNotFound) return;
    services_.platform.message_boxes.Show(
        error.number() == kErrLoadingDll
            ? "Error!!\r\n" + error.description()
            : "Error!!\r\nPlease double check if you select the Correct Windows Edition",
        platform::kMbOkOnly, title_);
    ending_ = StartupEnding::kError;
  }

  MenuServices& services_;
  // A reference to the facts' title, which the first statement sets after the runner is made;
  // boxes shown later thus carry the new title.
  const std::string& title_;
  MaybeEnding ending_;
};

// The program's folder with exactly one trailing backslash. A drive root
// ("D:\") has its backslash already; a network path keeps its leading "\\".
std::string ApplicationRoot(const std::string& program_folder) {
  // "D:\" stays as it is, "D:\CD" becomes "D:\CD\".
  if (!program_folder.empty() && program_folder.back() == '\\') return program_folder;
  return program_folder + "\\";
}

}  // namespace

// The start-up's own access to the menu it fills.
class Startup {
 public:
  Startup(Menu& menu, MenuServices& services, StartupView& view, const StartupInputs& inputs)
      : menu_(menu), facts_(menu.facts_), services_(services), view_(view), inputs_(inputs) {}

  StartupEnding Run();

 private:
  Menu& menu_;
  MenuRunContext& facts_;
  MenuServices& services_;
  StartupView& view_;
  const StartupInputs& inputs_;
};

StartupEnding Startup::Run() {
  MenuServices& services = services_;
  MenuRunContext& facts = facts_;
  forms::Platform& platform = services.platform;
  platform::System& system = platform.system;
  // These locals carry results from one statement to later ones. Their initial values stand when
  // the statement that sets them is passed over after a missing file.
  int32_t flags = 0;
  bool master_present = false;
  bool probe_needed = false;
  std::string command_line;
  LoadRunner runner(services, facts.title);
  return runner.Run(
      [&] {
        facts.oem = kOem;
        facts.title = facts.oem + " Server Systems and Motherboards Drivers & Tools Setup CD";
      },
      [&] {
        flags = RoundToInt32OrThrow(
            LeadingNumber(Trim(services.registry.GetRegString(kMakerKey, "SETUP DEBUG LOG"))));
        // A log file from the switches turns the log on even when the registry's flag is clear.
        facts.log_on = (flags & kLogOn) != 0 || !inputs_.log_file.empty();
        services.log.g_bLog = facts.log_on;
      },
      [&] {
        // The replace flag counts only without a log file from the switches.
        if (!inputs_.log_file.empty()) {
          services.log.Open(true, inputs_.log_file);
        } else if (facts.log_on) {
          services.log.Open((flags & kLogReplace) != 0);
        }
        view_.ShowIniChecking(facts.log_on);
      },
      [&]() -> MaybeEnding {
        // Stands before the SSL caching is restored, so a second copy ends without touching that
        // setting.
        if (!GuardSingleInstance(services, facts.oem, facts.title)) {
          return StartupEnding::kAlreadyRunning;
        }
        return std::nullopt;
      },
      [&] {
        std::optional<std::string> restored = RestoreInterruptedSslCaching(platform.registry);
        if (restored) services.WriteLog(*restored);
      },
      [&] {
        // Later paths are made by plain joining, which is why the root must end in a backslash.
        facts.app_root = ApplicationRoot(system.ProgramFolder());
        services.WriteLog("Application root=" + facts.app_root);
      },
      [&] { IdentifyOS(platform.version_library, services.registry, &facts.os); },
      [&] { services.WriteLog("OS=" + facts.os); },
      [&] {
        master_present = FileCheck(facts.app_root + kMasterFileName, kFileCheckPathMode,
                                   facts.app_root, platform.files) == 1;
      },
      [&] {
        if (master_present) services.WriteLog("Before Autorun_ini_Read...");
      },
      [&]() -> MaybeEnding {
        if (!master_present) return std::nullopt;
        return Autorun_ini_Read(facts.app_root + kMasterFileName, facts, menu_, services, view_);
      },
      [&] {
        if (master_present) services.WriteLog("After Autorun_ini_Read...");
      },
      [&] {
        command_line = system.CommandLine();
        // The model comes from /model first. With a master file, with switches or with a blank
        // line it comes from the registry; otherwise the command line itself is the model, so
        // "K4TM6" on a CD without a master file names the board.
        if (inputs_.model) {
          facts.model = *inputs_.model;
          facts.model_known = true;
          services.WriteLog("Command='" + command_line + "'");
        } else if (master_present || inputs_.switches || Trim(command_line).empty()) {
          facts.model = services.registry.GetRegString(kMakerKey, "MBModel");
          // An empty registry value is the one case that calls for the probe.
          probe_needed = facts.model.empty();
          if (!probe_needed) facts.model_known = true;
        } else {
          facts.model = command_line;
          services.WriteLog("Command='" + command_line + "'");
        }
      },
      [&] {
        if (probe_needed) {
          facts.model_known = ProbeModel(&facts.model, system, services.registry, services.log);
        }
      },
      [&] {
        if (probe_needed && !facts.model_known) {
          // Explorer is started in a statement of its own: if its program is missing, the next
          // statement still gives kNoBoardModel.
          const bool nt_or_2000 = facts.os == "WIN2K" || facts.os == "WINNT";
          if (nt_or_2000 && !services.quiet) StartExplorerOnProgramDrive(system);
        }
      },
      [&]() -> MaybeEnding {
        if (probe_needed && !facts.model_known) return StartupEnding::kNoBoardModel;
        return std::nullopt;
      },
      [&] {
        if (master_present) services.WriteLog("Before Autorun_ini_Run...");
      },
      [&]() -> MaybeEnding {
        if (!master_present) return std::nullopt;
        return Autorun_ini_Run(menu_, &facts, services, view_);
      },
      [&] {
        if (master_present) services.WriteLog("After Autorun_ini_Run...");
      },
      [&] { view_.HideTemplates(); },
      [&] {
        // Without a menu file name in the facts, the program's own name serves: "autorun" gives
        // "autorun.ini".
        if (facts.menu_file.empty()) facts.menu_file = system.ProgramBaseName() + ".ini";
      },
      [&] { services.WriteLog("Before Ini_Read(" + facts.app_root + facts.menu_file + ")"); },
      [&]() -> MaybeEnding {
        // Ini_Read also stores the number of the chosen dialog, which picks the record below. The
        // dialog is applied before the menu is built, because the background is measured against
        // the form's size and scale.
        MaybeEnding ending = Ini_Read(facts.app_root + facts.menu_file, &facts, menu_, services,
                                      view_, &menu_.dialog_);
        if (ending) return ending;
        view_.ApplyDialog(menu_.g_DialogRecords[menu_.dialog_]);
        view_.BuildMenu(menu_, facts);
        return std::nullopt;
      },
      [&] { services.WriteLog("After Ini_Read(" + facts.app_root + facts.menu_file + ")"); },
      [&] { view_.PlaceCompanyLine(); });
}

StartupEnding FormLoad(Menu& menu, MenuServices& services, StartupView& view,
                       const StartupInputs& inputs) {
  return Startup(menu, services, view, inputs).Run();
}

}  // namespace cdmenu
