// One copy of the program on a fake machine, with helpers to run the load
// handler or single routines that may end the program.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "app/startup.h"
#include "fakes/fake_platform.h"

namespace cdmenu::testing {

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
      : fake(std::move(events)), main(fake.bundle, 15.0) {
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
    main.log.g_bLog = true;
    main.log.Open(true);
  }
  // Runs the load handler; true when it returned (the window is to be shown).
  bool Load() {
    return Runs([&] { FormLoad(main); });
  }
  // Runs `routine`; true when it returned, false when it ended the program.
  bool Runs(const std::function<void()>& routine) {
    try {
      routine();
      return true;
    } catch (const ProgramTerminated&) {
      return false;
    }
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
  MainForm main;
};

}  // namespace cdmenu::testing
