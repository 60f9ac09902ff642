#include "app/checkbox_switch.h"

#include "actions/program_command.h"
#include "common/hive_name.h"
#include "common/run_step.h"

namespace cdmenu {
namespace {

// Appends "HKEY_LOCAL_MACHINE\SOFTWARE\X\Value", where a value of the menu
// file lives, to *out.
void AddPlace(const RegCondition& place, std::string* out) {
  out->append(HiveName(HiveOrLocalMachine(place.RegHkey)));
  out->append(1, '\\').append(place.RegKey).append(1, '\\').append(place.RegSubkey);
}

// Writes the string `data` at `place`. A refused write (an
// HKEY_LOCAL_MACHINE key without administrator rights, for one) is logged
// and reported false.
bool WriteOrLog(MenuServices& services, const RegCondition& place, const std::string& data) {
  if (services.registry.SetRegString(place.RegKey, place.RegSubkey, data,
                                     HiveOrLocalMachine(place.RegHkey))) {
    return true;
  }
  std::string text = "Registry write refused:";
  AddPlace(place, &text);
  services.WriteLog(text.append(1, '=').append(data));
  return false;
}

// Writes or removes the Run value; true when it is as asked (a value to
// remove that was not there counts).
bool SwitchRunValue(const RegCondition& run, const std::string* line, MenuServices& services,
                    std::string* out) {
  out->append(", Run value ");
  AddPlace(run, out);
  if (line) {
    const bool written = WriteOrLog(services, run, *line);
    out->append(1, '=').append(*line).append(written ? " written" : " refused");
    return written;
  }
  const uint32_t hive = HiveOrLocalMachine(run.RegHkey);
  if (services.registry.DeleteRegValue(run.RegKey, run.RegSubkey, hive)) {
    out->append(" removed");
    return true;
  }
  const bool kept = services.registry.ReadRegValue(run.RegKey, run.RegSubkey, hive).has_value();
  out->append(kept ? " could not be removed" : " was not there");
  return !kept;
}

// Starts a schtasks command line with a hidden window; the task is made or
// removed while the menu goes on, so only the start is known.
bool RunHidden(MenuServices& services, const std::string& command, std::string* out) {
  bool started = false;
  RunStep([&] {
    started = services.platform.system.StartProgram(command, platform::WindowMode::kHide) != 0;
  });
  out->append(started ? ", schtasks started: " : ", schtasks did not start: ").append(command);
  return started;
}

// The start at logon of a tick (or an untick): true when it did what the
// box's message says.
bool SwitchLogon(const CheckboxRecord& record, bool ticked, const MenuRunContext& facts,
                 MenuServices& services, std::string* out) {
  const RegCondition& run = record.Run;
  if (run.RegValue.empty()) return true;
  const std::string program = facts.app_root + run.RegValue;
  if (!run.RegHkey.empty() || (facts.os != "WIN7" && facts.os != "WIN8")) {
    if (!ticked) return SwitchRunValue(run, nullptr, services, out);
    // The value is a command line run at every logon: a path with blanks
    // goes in quotes, or Windows would try "D:\my.exe" for "D:\my cd\...".
    const std::string line = ProgramCommandLine(program, services.platform.files);
    return SwitchRunValue(run, &line, services, out);
  }
  if (run.RegValue == kLogonTaskProgram) {
    return RunHidden(services, ticked ? TaskCreateCommand(program) : TaskDeleteCommand(), out);
  }
  out->append(", no start at logon: on ").append(facts.os);
  out->append(
      " only Vantrel_64.exe starts at logon (the task Vantrel_64) when Run_RegHkey is "
      "empty, and Run_RegValue=");
  out->append(run.RegValue);
  return false;
}

}  // namespace

std::string TaskCreateCommand(const std::string& program) {
  return "schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR \"\\\"" + program + "\\\"\"";
}

std::string TaskDeleteCommand() { return "schtasks /Delete /TN Vantrel_64 /F"; }

CheckboxSwitch SwitchCheckbox(const CheckboxRecord& record, bool ticked,
                              const MenuRunContext& facts, MenuServices& services) {
  CheckboxSwitch result;
  const char* data = ticked ? "1" : "0";
  result.record = ticked ? "ticked, " : "unticked, ";
  AddPlace(record.State1, &result.record);
  result.record.append(1, '=').append(data);
  if (!WriteOrLog(services, record.State1, data)) {
    result.record.append(" refused");
    return result;
  }
  result.state_written = true;
  result.logon_done = SwitchLogon(record, ticked, facts, services, &result.record);
  return result;
}

}  // namespace cdmenu
