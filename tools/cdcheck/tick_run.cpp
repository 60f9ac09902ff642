/*
 * Finds out what a checkbox tick does by letting the program's SwitchCheckbox act on a copy of the
 * registry and on recording services, then looking at what changed. The state and Run places are
 * emptied in the copy before the switch runs, because afterwards a value found there is taken as
 * the tick's own. The logon text is settled step by step: a Run value first, then a started
 * program, which replaces it, and a reason when neither is found.
 */
#include "tick_run.h"

#include "app/checkbox_switch.h"
#include "app/menu_services.h"
#include "common/hive_name.h"
#include "common/registry_access.h"
#include "common/run_error.h"

namespace cdcheck {
namespace {

// A registry value's address; the hive stays HKEY_LOCAL_MACHINE unless a condition gives another.
struct Place {
  uint32_t hive = platform::kHkeyLocalMachine;
  std::string key, name;
  std::string Text() const { return cdmenu::HiveName(hive) + "\\" + key + "\\" + name; }
};

Place PlaceOf(const cdmenu::RegCondition& condition) {
  Place place;
  try {
    place.hive = cdmenu::HiveOrLocalMachine(condition.RegHkey);
  } catch (const cdmenu::RunError&) {
    // A hive text of no number: the program's write fails alike.
  }
  place.key = condition.RegKey;
  place.name = condition.RegSubkey;
  return place;
}

// The data the tick wrote at `place` (emptied before it) into `after`.
bool Written(const Registry& after, const Place& place, std::string* data) {
  // An empty key means the box names no such place. On false, `data` keeps its earlier content, so
  // callers use it only after true.
  if (place.key.empty() || !after.HasValue(place.hive, place.key, place.name)) return false;
  *data = after.Raw(place.hive, place.key, place.name);
  while (!data->empty() && data->back() == '\0') data->pop_back();  // REG_SZ's ending
  return true;
}

}  // namespace

TickOutcome TickCheckbox(const cdmenu::CheckboxRecord& record, const cdmenu::MenuRunContext& facts,
                         const Registry& registry, CdFiles& files) {
  TickOutcome outcome;
  // Both parts are needed: a key without a value name stops the tick too, before any Run entry is
  // considered.
  if (record.State1.RegKey.empty() || record.State1.RegSubkey.empty()) {
    // The click handler goes no further.
    outcome.logon = "nothing: a click does nothing without State1_RegKey and State1_RegSubkey";
    return outcome;
  }
  Registry reg = registry;
  // Only the places the box names are looked at afterwards: empty them first.
  const Place state = PlaceOf(record.State1), run = PlaceOf(record.Run);
  // Without this, a machine whose box is already ticked would have its old "1" reported as a
  // write, even if the switch had failed.
  for (const Place* place : {&state, &run}) {
    if (!place->key.empty()) reg.DeleteValue(place->hive, place->key, place->name);
  }
  CdSystem system(files, kProgramFolder, "");
  RecordingMessageBoxes boxes;
  RecordingShell shell;
  RecordingWindows windows;
  OsVersionLibrary library(facts.os);
  CdPictures pictures(files);
  // The switch writes through this bundle into `reg`, which is why the results are read from `reg`
  // and not from `registry`.
  cdmenu::forms::Platform bundle{reg, files, system, boxes, library, shell, windows, pictures};
  cdmenu::MenuServices services(bundle);
  bool switched = false;
  try {
    switched = cdmenu::SwitchCheckbox(record, true, facts, services).state_written;
  } catch (const cdmenu::RunError& error) {
    // Returns with `writes` empty, even if the switch had stored something before it failed.
    outcome.logon = "nothing: the tick ends with error " + std::to_string(error.number());
    return outcome;
  }
  std::string data;
  if (Written(reg, state, &data)) outcome.writes.push_back(state.Text() + " = \"" + data + "\"");
  // Comes after the state is recorded: a box without a program still reports that write and leaves
  // `logon` empty.
  if (record.Run.RegValue.empty()) return outcome;
  if (!switched) {
    outcome.logon = "nothing: the registry refuses the write of " + state.Text();
    return outcome;
  }
  if (Written(reg, run, &data)) {
    outcome.writes.push_back(run.Text() + " = \"" + data + "\"");
    outcome.logon = data + " (Run value " + run.Text() + ")";
  }
  // Overrides the Run value's text; with several starts the last one stands.
  for (const StartedProgram& started : system.started) {
    outcome.logon = "scheduled task: " + started.command_line;
  }
  // Whole codes are compared, so WIN8.1 does not count as WIN8 here.
  const bool task_system = facts.os == "WIN7" || facts.os == "WIN8";
  if (outcome.logon.empty() && task_system && record.Run.RegHkey.empty()) {
    outcome.logon = "nothing: on " + facts.os + " without Run_RegHkey only " +
                    cdmenu::kLogonTaskProgram + " gets a scheduled task, not " +
                    record.Run.RegValue;
  } else if (outcome.logon.empty()) {
    outcome.logon = "nothing: the write of " + run.Text() + " is refused";
  }
  return outcome;
}

}  // namespace cdcheck
