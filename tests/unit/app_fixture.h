// One copy of the program on a fake machine: the menu, its services and its
// window, with helpers to run the start-up or its single routines and end
// the run as the program does after an ending.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/config_files.h"
#include "app/main_form.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "fakes/fake_platform.h"

namespace cdmenu {

// Tests that fill a menu themselves set its facts directly.
struct MenuTestAccess {
  static MenuRunContext& Facts(Menu& menu) { return menu.facts_; }
};

namespace testing {

inline constexpr char kLogPath[] = "C:\\TEMP\\SETUP.LOG";
inline constexpr char kTitle[] =
    "QUENTARBIX Server Systems and Motherboards Drivers & Tools Setup CD";
// A menu file with one dialog that every system and board gets.
inline constexpr char kAnyMenu[] =
    "[Dialog_1]\r\nCaption=Test menu\r\n"
    "SupportOS=WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
    "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN\r\n"
    "RegAndOr=AND\r\n";

struct AppCopy {
  explicit AppCopy(std::shared_ptr<EventTable> events = std::make_shared<EventTable>())
      : fake(std::move(events)), services(fake.bundle), main(menu, services, 15.0) {
    fake.windows.Attach(main.form, nullptr);
    fake.files.AddFolder("C:\\TEMP");
    fake.files.AddFolder("D:\\");
    fake.files.AddFile("D:\\autorun.ini", kAnyMenu);
    SetModel("K4TR2");
  }
  void SetModel(const std::string& model) {
    fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", "MBModel", model);
  }
  void SetFlags(const std::string& flags) {
    fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", "SETUP DEBUG LOG",
                            flags);
  }
  // Logging on, as the start-up would leave it.
  void OpenLog() {
    services.log.g_bLog = true;
    services.log.Open(true);
  }
  // Runs the start-up and, after an ending, the end the program makes of it;
  // true when the window is to be shown.
  bool Load() {
    ending = FormLoad(menu, services, main);
    if (ending == StartupEnding::kMenu) return true;
    EndAfterStartup(ending, services);
    fake.system.EndProcess();
    return false;
  }
  // The orderly end of a copy whose window is shown, and its process's end.
  void End() {
    EndProgram(services);
    fake.system.EndProcess();
  }
  // The facts the start-up settled (or a test set).
  MenuRunContext& facts() { return MenuTestAccess::Facts(menu); }

  // The single routines of the start-up, over `run`; each returns true when
  // the start-up would go on, and otherwise keeps its ending and ends the
  // run as the program does.
  bool Goes(std::optional<StartupEnding> routine_ending) {
    if (!routine_ending) return true;
    ending = *routine_ending;
    EndAfterStartup(ending, services);
    fake.system.EndProcess();
    return false;
  }
  bool ReadMaster(const std::string& path) {
    return Goes(Autorun_ini_Read(path, run, menu, services, main));
  }
  // The menu file read, then the window built from the chosen dialog.
  bool ReadMenu(const std::string& path) {
    int16_t dialog = 0;
    std::optional<StartupEnding> read = Ini_Read(path, &run, menu, services, main, &dialog);
    if (!read) {
      main.ApplyDialog(menu.g_DialogRecords[dialog]);
      main.BuildMenu(menu, run);
    }
    return Goes(read);
  }

  std::string Log() const { return fake.files.Content(kLogPath); }
  bool Logged(const std::string& record) const {
    return Log().find("\"" + record + "\"\r\n") != std::string::npos;
  }
  // Accepts (or declines) the agreement window when it is shown.
  void AnswerAgreement(const std::string& button) {
    fake.windows.on_modal = [button](forms::Form& form) { ClickByCaption(form, button); };
  }

  FakePlatform fake;
  Menu menu;
  MenuServices services;
  MainForm main;
  MenuRunContext run;  // the facts the single routines work on
  StartupEnding ending = StartupEnding::kMenu;
};

}  // namespace testing
}  // namespace cdmenu
