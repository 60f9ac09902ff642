// What a tick of a checkbox writes and starts at logon, by system and by
// the box's Run keys, as the program's own switch does it.
#include "tick_run.h"

#include <gtest/gtest.h>

#include "test_cd.h"

namespace cdcheck {
namespace {

using testing::TestCd;

// Expected in each row, because the state is written whether or not a program starts. The records
// leave State1's hive unset, and the text shows that this means HKEY_LOCAL_MACHINE.
constexpr char kState[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\QUENTARBIX\\Options\\StartAtLogon = \"1\"";
constexpr char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

struct TickCase {
  const char* name;
  const char* os;
  // Empty leaves the choice between Run value and scheduled task to the system; a hive given here
  // forces the Run value.
  const char* run_hkey;
  const char* program;  // Run_RegValue
  // Compared as a whole, so the order counts: the state first, then the Run value.
  std::vector<std::string> writes;
  const char* logon;
};

// With an empty hive, WIN10 gets a Run value, while WIN7 and WIN8 get a scheduled task, and that
// for Vantrel_64.exe alone; tools\agent.exe on WIN8 thus starts nowhere. "&H80000001" is the
// number of HKEY_CURRENT_USER, and giving it brings the Run value back even on WIN7. Without a
// program the logon text is empty, not a "nothing" message.
const TickCase kCases[] = {
    {"the Run value on WIN10",
     "WIN10",
     "",
     "Vantrel_64.exe",
     {kState,
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Vantrel = "
      "\"D:\\Vantrel_64.exe\""},
     "D:\\Vantrel_64.exe (Run value "
     "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Vantrel)"},
    {"the task on WIN7",
     "WIN7",
     "",
     "Vantrel_64.exe",
     {kState},
     "scheduled task: schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR "
     "\"\\\"D:\\Vantrel_64.exe\\\"\""},
    {"another program on WIN8 starts nowhere",
     "WIN8",
     "",
     "tools\\agent.exe",
     {kState},
     "nothing: on WIN8 without Run_RegHkey only Vantrel_64.exe gets a scheduled task, not "
     "tools\\agent.exe"},
    {"Run_RegHkey makes WIN7 use the Run value",
     "WIN7",
     "&H80000001",
     "tools\\agent.exe",
     {kState,
      "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Vantrel = "
      "\"D:\\tools\\agent.exe\""},
     "D:\\tools\\agent.exe (Run value "
     "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Vantrel)"},
    {"no program: the state only", "WIN10", "", "", {kState}, ""},
};

TEST(TickCheckbox, WritesItsStateAndStartsItsProgramAsTheSystemAllows) {
  TestCd cd;
  cd.AddBytes("Vantrel_64.exe", "MZ");
  cd.AddBytes("tools/agent.exe", "MZ");
  for (const TickCase& c : kCases) {
    // Built anew for each row, as are the registry and the files, so one row's tick cannot show up
    // in the next.
    cdmenu::CheckboxRecord record;
    record.State1.RegKey = "SOFTWARE\\QUENTARBIX\\Options";
    record.State1.RegSubkey = "StartAtLogon";
    record.Run.RegHkey = c.run_hkey;
    record.Run.RegKey = kRunKey;
    record.Run.RegSubkey = "Vantrel";
    record.Run.RegValue = c.program;
    cdmenu::MenuRunContext facts;
    facts.os = c.os;
    facts.app_root = kProgramFolder;
    Registry registry;
    CdFiles files(cd.folder());
    TickOutcome tick = TickCheckbox(record, facts, registry, files);
    EXPECT_EQ(tick.writes, c.writes) << c.name;
    EXPECT_EQ(tick.logon, c.logon) << c.name;
    EXPECT_FALSE(registry.HasKey(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX"))
        << c.name << ": the run's registry is left as it was";
  }
}

// State1 has its key but no value name, which is enough to stop the tick. A program is named on
// purpose: the empty list of writes then comes from the missing state place and not from a box
// with nothing to start.
TEST(TickCheckbox, ABoxWithoutItsStatePlaceDoesNothing) {
  TestCd cd;
  cdmenu::CheckboxRecord record;
  record.State1.RegKey = "SOFTWARE\\QUENTARBIX\\Options";
  record.Run.RegKey = kRunKey;
  record.Run.RegValue = "Vantrel_64.exe";
  cdmenu::MenuRunContext facts;
  facts.os = "WIN10";
  facts.app_root = kProgramFolder;
  CdFiles files(cd.folder());
  TickOutcome tick = TickCheckbox(record, facts, Registry(), files);
  EXPECT_TRUE(tick.writes.empty());
  EXPECT_EQ(tick.logon, "nothing: a click does nothing without State1_RegKey and State1_RegSubkey");
}

}  // namespace
}  // namespace cdcheck
