#include "app/checkbox_switch.h"

#include "actions/program_command.h"
#include "common/hive_name.h"
#include "common/run_step.h"

namespace cdmenu {
namespace {

constexpr char kTaskProgram[] = "Vantrel_64.exe";

bool OldTaskSystem(const std::string& os) { return os == "WIN7" || os == "WIN8"; }

// "HKEY_LOCAL_MACHINE\SOFTWARE\X\Value": where a value of the menu file lives.
std::string ValuePlace(const std::string& hive_text, const std::string& key,
                       const std::string& value) {
  return HiveName(HiveOrLocalMachine(hive_text)) + "\\" + key + "\\" + value;
}

// Writes a checkbox's registry value. A refused write (an HKEY_LOCAL_MACHINE
// key without administrator rights, for one) is logged and reported false.
bool WriteOrLog(MenuServices& services, const std::string& key, const std::string& value,
                const std::string& data, const std::string& hive_text) {
  if (services.registry.SetRegString(key, value, data, HiveOrLocalMachine(hive_text))) return true;
  services.WriteLog("Registry write refused:" + ValuePlace(hive_text, key, value) + "=" + data);
  return false;
}

// Starts a schtasks command line with a hidden window; the task is made or
// removed while the menu goes on, so only the start is known.
bool RunHidden(MenuServices& services, const std::string& command, std::string* record) {
  bool started = false;
  RunStep([&] {
    started = services.platform.system.StartProgram(command, platform::WindowMode::kHide) != 0;
  });
  *record += (started ? ", schtasks started: " : ", schtasks did not start: ") + command;
  return started;
}

// What WIN7 and WIN8 do for a program other than the task's.
std::string NothingHere(const RegCondition& run, const std::string& os) {
  return ", no start at logon: on " + os + " only " + kTaskProgram +
         " starts at logon (the task Vantrel_64) when Run_RegHkey is empty, and Run_RegValue=" +
         run.RegValue;
}

bool Ticked(const CheckboxRecord& record, const MenuRunContext& facts, MenuServices& services,
            std::string* out) {
  const RegCondition& run = record.Run;
  if (run.RegValue.empty()) return true;
  const std::string program = facts.app_root + run.RegValue;
  if (!run.RegHkey.empty() || !OldTaskSystem(facts.os)) {
    // The value is a command line run at every logon: a path with blanks
    // goes in quotes, or Windows would try "D:\my.exe" for "D:\my cd\...".
    const std::string line = ProgramCommandLine(program, services.platform.files);
    const bool written = WriteOrLog(services, run.RegKey, run.RegSubkey, line, run.RegHkey);
    *out += ", Run value " + ValuePlace(run.RegHkey, run.RegKey, run.RegSubkey) + "=" + line +
            (written ? " written" : " refused");
    return written;
  }
  if (run.RegValue == kTaskProgram) return RunHidden(services, TaskCreateCommand(program), out);
  *out += NothingHere(run, facts.os);
  return false;
}

bool Unticked(const CheckboxRecord& record, const MenuRunContext& facts, MenuServices& services,
              std::string* out) {
  const RegCondition& run = record.Run;
  if (run.RegValue.empty()) return true;
  if (!run.RegHkey.empty() || !OldTaskSystem(facts.os)) {
    const uint32_t hive = HiveOrLocalMachine(run.RegHkey);
    const std::string place = ", Run value " + ValuePlace(run.RegHkey, run.RegKey, run.RegSubkey);
    if (services.registry.DeleteRegValue(run.RegKey, run.RegSubkey, hive)) {
      *out += place + " removed";
      return true;
    }
    const bool still_there =
        services.registry.ReadRegValue(run.RegKey, run.RegSubkey, hive) != std::nullopt;
    *out += place + (still_there ? " could not be removed" : " was not there");
    return !still_there;
  }
  if (run.RegValue == kTaskProgram) return RunHidden(services, TaskDeleteCommand(), out);
  *out += NothingHere(run, facts.os);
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
  const RegCondition& state = record.State1;
  const std::string data = ticked ? "1" : "0";
  result.record = std::string(ticked ? "ticked, " : "unticked, ") +
                  ValuePlace(state.RegHkey, state.RegKey, state.RegSubkey) + "=" + data;
  if (!WriteOrLog(services, state.RegKey, state.RegSubkey, data, state.RegHkey)) {
    result.record += " refused";
    return result;
  }
  result.state_written = true;
  result.logon_done = ticked ? Ticked(record, facts, services, &result.record)
                             : Unticked(record, facts, services, &result.record);
  return result;
}

}  // namespace cdmenu
