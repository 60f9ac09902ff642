/*
 * Runs the program's start against fakes and checks how it ends and what it leaves in the log, the
 * message boxes, the started processes and the gathered facts. A test first prepares its Copy with
 * files, flags, board model and answers, because Load runs the start in one go and nothing can be
 * added in between except through callbacks. Load is true when the menu is shown, and the copy
 * keeps the exact ending. End then runs the shutdown. Tests that read the log switch it on through
 * the flags, and copies that share an event table behave like two runs on one machine.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/single_instance.h"
#include "app_fixture.h"

namespace cdmenu {
namespace {

using testing::kLogPath;
using testing::kTitle;

using Copy = testing::AppCopy;

// The outcome for one flags text: whether this run writes a log, and whether it then overwrites
// the earlier log instead of adding to it.
struct FlagsCase {
  const char* value;  // nullptr: no value at all
  bool log_written;
  bool replaced;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const FlagsCase& c, std::ostream* os) { *os << (c.value ? c.value : "(none)"); }

class DebugFlagsTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(DebugFlagsTest, SwitchLogAndCheckingButton) {
  const FlagsCase& c = GetParam();
  Copy copy;
  // An earlier log makes appending and replacing distinguishable.
  copy.fake.files.AddFile(kLogPath, "\"earlier run\"\r\n");
  // A null value leaves the flags unset, which is a different start from setting them to empty
  // text.
  if (c.value) copy.SetFlags(c.value);
  ASSERT_TRUE(copy.Load());
  // True when the log still begins with the earlier record. This also holds when no log is
  // written, since the file is then left as it was.
  bool kept = copy.Log().rfind("\"earlier run\"\r\n", 0) == 0;
  EXPECT_EQ(copy.Logged("g_nLogFileNumber= 1"), c.log_written);
  EXPECT_EQ(kept, !c.replaced);
  // The checking button goes with the log: both are on or both are off.
  EXPECT_EQ(copy.main.cmdINICheck().visible(), c.log_written);
  EXPECT_EQ(copy.main.cmdINICheck().enabled(), c.log_written);
  EXPECT_EQ(copy.services.log.g_bLog, c.log_written);
}

// The results fit two bits: 1 switches the log on, and 2 makes it replace the old one but does
// nothing alone. So 5 appends, while 3 and -1, which has both bits set, replace. Fractions are
// rounded first, so 0.6 gives 1. Text is read up to the first part that is not a number: "3
// (replace)" is 3 and "on" is 0.
INSTANTIATE_TEST_SUITE_P(
    Values, DebugFlagsTest,
    ::testing::Values(FlagsCase{"1", true, false}, FlagsCase{"3", true, true},
                      FlagsCase{"2", false, false}, FlagsCase{"4", false, false},
                      FlagsCase{"5", true, false}, FlagsCase{" 3 ", true, true},
                      FlagsCase{"3 (replace)", true, true}, FlagsCase{"", false, false},
                      FlagsCase{nullptr, false, false}, FlagsCase{"on", false, false},
                      FlagsCase{"1.5", false, false} /* rounds to 2 */,
                      FlagsCase{"2.5", false, false} /* rounds to 2, half to even */,
                      FlagsCase{"0.6", true, false}, FlagsCase{"-1", true, true}));

TEST(StartupTest, LogHoldsTheStartRecordsInOrder) {
  Copy copy;
  copy.SetFlags("3");
  copy.fake.system.program_folder = "D:\\setup";
  copy.fake.files.AddFile("D:\\setup\\autorun.ini", testing::kAnyMenu);
  ASSERT_TRUE(copy.Load());
  // Each record is in quotes and ends its own line. The root is logged with the backslash that the
  // program folder lacks.
  const std::string opening = std::string("\"") + kLogFirstRecord + "\"\r\n\"" + kLogVersionRecord +
                              "\"\r\n"
                              "\"g_nLogFileNumber= 1\"\r\n"
                              "\"Application root=D:\\setup\\\"\r\n"
                              "\"OS=WIN7\"\r\n";
  // Comparing the start of the log as one text proves the order and that nothing comes before or
  // between these records.
  EXPECT_EQ(copy.Log().substr(0, opening.size()), opening);
  const std::string log = copy.Log();
  size_t before = log.find("\"Before Ini_Read(D:\\setup\\autorun.ini)\"");
  size_t read = log.find("\"Read ini file:D:\\setup\\autorun.ini\"");
  size_t after = log.find("\"After Ini_Read(D:\\setup\\autorun.ini)\"");
  // Checking the last position is enough: a missing earlier record gives npos, the largest value,
  // and fails the comparison below.
  ASSERT_NE(after, std::string::npos);
  EXPECT_TRUE(before < read && read < after);
  EXPECT_EQ(copy.main.form.caption(), "QUENTARBIX   Test menu");
  EXPECT_EQ(copy.facts().os, "WIN7");
  EXPECT_EQ(copy.facts().title, kTitle);
}

TEST(StartupTest, ApplicationRootHasExactlyOneTrailingBackslash) {
  // A drive root already ends in a backslash and must not get a second; a folder and a network
  // share each gain one.
  for (auto [folder, root] : {std::pair<const char*, const char*>{"D:\\", "D:\\"},
                              {"D:\\setup", "D:\\setup\\"},
                              {"\\\\server\\share\\cd", "\\\\server\\share\\cd\\"}}) {
    Copy copy;
    copy.fake.system.program_folder = folder;
    // The menu file lies directly under the expected root, so the path put together from the root
    // has to lead to it.
    copy.fake.files.AddFile(std::string(root) + "autorun.ini", testing::kAnyMenu);
    ASSERT_TRUE(copy.Load());
    EXPECT_EQ(copy.facts().app_root, root) << folder;
  }
}

TEST(StartupTest, TemplatesAreHiddenAndTheMenuFileDefaultsToTheProgramName) {
  Copy copy;
  copy.fake.system.program_base_name = "AUTORUN";
  copy.fake.files.AddFile("D:\\AUTORUN.ini", testing::kAnyMenu);
  ASSERT_TRUE(copy.Load());
  for (const char* name : {"cmdButton", "lblText", "picLogo", "chkLabel"}) {
    // Index 0 is the template of its kind. It belongs to no section of the menu file, so it must
    // be neither seen nor clicked.
    forms::Control* control = copy.main.form.Find(name, 0);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_FALSE(control->visible()) << name;
    EXPECT_FALSE(control->enabled()) << name;
  }
  // The name follows the program's own, so a renamed program looks for a renamed menu file.
  EXPECT_EQ(copy.facts().menu_file, "AUTORUN.ini");
}

TEST(StartupTest, MissingVersionLibraryIsLoggedAndTheStartGoesOn) {
  Copy copy;
  copy.SetFlags("1");
  copy.fake.version_library.missing = true;
  ASSERT_TRUE(copy.Load());
  // Error 53, file not found, costs no more than the system's name: it is logged, the system
  // becomes UNKNOWN and no box appears.
  EXPECT_TRUE(copy.Logged("Form_Load-Err_handler: 53->File not found: VerBuild.dll"));
  EXPECT_TRUE(copy.Logged("OS=UNKNOWN"));
  EXPECT_TRUE(copy.fake.message_boxes.shown.empty());
  EXPECT_FALSE(copy.main.cmdButton0().visible());  // later steps still ran
}

TEST(StartupTest, OtherErrorsShowErrorAndEndThroughEndProgram) {
  Copy copy;
  copy.SetFlags("1");
  copy.fake.version_library.missing = false;
  // A version library whose answer cannot be had: anything but "not found".
  struct Broken : testing::FakeVersionLibrary {
    // Error 453 is not "file not found", so it takes the fatal path and not the tolerant one
    // tested above.
    int32_t GetPlatformId() override { throw RunError(kErrEntryPointMissing, "no entry"); }
  };
  Broken broken;
  // The bundle takes all its fakes from copy except the version library. What happens therefore
  // still shows in copy's log and boxes, although the menu, services and form are built by hand
  // here.
  forms::Platform bundle{
      copy.fake.registry, copy.fake.files,   copy.fake.system,  copy.fake.message_boxes, broken,
      copy.fake.shell,    copy.fake.windows, copy.fake.pictures};
  Menu menu;
  MenuServices services(bundle);
  MainForm main(menu, services, 15.0);
  EXPECT_EQ(FormLoad(menu, services, main), StartupEnding::kError);
  // FormLoad only reports the ending; this step acts on it and, for an error, goes through
  // EndProgram.
  EndAfterStartup(StartupEnding::kError, services);
  copy.fake.system.EndProcess();
  ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
  const auto& box = copy.fake.message_boxes.shown[0];
  EXPECT_EQ(box.text, "Error!!\r\nPlease double check if you select the Correct Windows Edition");
  EXPECT_EQ(box.style, platform::kMbOkOnly);
  EXPECT_EQ(box.title, kTitle);
  // The box keeps to the general text, so the number and the cause have to be found in the log.
  EXPECT_TRUE(copy.Logged("Form_Load-Err_handler: 453->no entry"));
  EXPECT_NE(copy.Log().find("\"EndProgram:CloseHandle("), std::string::npos);
  EXPECT_EQ(copy.fake.files.open_output_files(), 0);     // the log was closed
  EXPECT_TRUE(copy.fake.system.events().names.empty());  // the event was released
}

// A version library that is there but cannot be loaded (unreadable, damaged)
// is named in the message, in place of the question about the edition.
TEST(StartupTest, VersionLibraryThatCannotBeLoadedIsNamed) {
  Copy copy;
  copy.SetFlags("1");
  copy.fake.version_library.missing = false;
  struct Unreadable : testing::FakeVersionLibrary {
    int32_t GetPlatformId() override {
      // This message is itself shown to the user after "Error!!", so its wording is part of what
      // is tested.
      throw RunError(kErrLoadingDll, "Error in loading DLL VerBuild.dll (system error 1117)");
    }
  };
  Unreadable unreadable;
  forms::Platform bundle{copy.fake.registry,      copy.fake.files,   copy.fake.system,
                         copy.fake.message_boxes, unreadable,        copy.fake.shell,
                         copy.fake.windows,       copy.fake.pictures};
  Menu menu;
  MenuServices services(bundle);
  MainForm main(menu, services, 15.0);
  EXPECT_EQ(FormLoad(menu, services, main), StartupEnding::kError);
  ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(copy.fake.message_boxes.shown[0].text,
            "Error!!\r\nError in loading DLL VerBuild.dll (system error 1117)");
  EXPECT_EQ(copy.fake.message_boxes.shown[0].title, kTitle);
}

TEST(StartupTest, LogThatCannotBeOpenedIsFatal) {
  // Two ways to lose the log: no temporary folder to put it in, and a log file that cannot be
  // opened.
  for (bool no_temp_folder : {true, false}) {
    Copy copy;
    // Without this the log would stay off and neither failure could arise.
    copy.SetFlags("1");
    if (no_temp_folder) {
      copy.fake.system.temp_path = "";
    } else {
      copy.fake.files.AddUnreadableFile(kLogPath);
    }
    EXPECT_FALSE(copy.Load());
    ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
    // Compares the beginning alone, as the rest of the text is left open for the two failures.
    EXPECT_EQ(copy.fake.message_boxes.shown[0].text.rfind("Error!!\r\n", 0), 0u);
  }
}

TEST(StartupTest, DebugFlagsOutOfRangeAreFatal) {
  Copy copy;
  // More than a 32-bit number holds (2147483647). Unlike text such as "on", which counts as 0,
  // this is an error.
  copy.SetFlags("99999999999");
  EXPECT_FALSE(copy.Load());
  ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(copy.fake.message_boxes.shown[0].title, kTitle);
}

// Every way the start-up ends, as the value it returns; the run then ends
// through EndProgram for all but the shown menu and the second copy.
struct EndingCase {
  // Also becomes the end of the test's name, so it may hold letters, digits and underscores only.
  const char* name;
  // A plain function pointer: the lambdas in the table capture nothing and work on the copy they
  // are handed.
  void (*setup)(Copy&);
  StartupEnding ending;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

// A master file must open with this line; the case not_our_cd gives one that does not.
constexpr char kMasterHeader[] = "[Quentarbix motherboards Setup CD autorun utility ini file]\r\n";

// The presence of this file sends the start down the path of chipset choice and agreement, ahead
// of any menu file.
void Master(Copy& copy, const std::string& chipsets) {
  copy.fake.files.AddFile("D:\\autorun_64.ini", kMasterHeader + chipsets);
}

// From here on a plain Menu in this namespace means this function and hides the class of the same
// name, so tests that build the class by that name must stand above.
void Menu(Copy& copy, const std::string& content) {
  copy.fake.files.AddFile("D:\\autorun.ini", content);
}

// A fresh copy describes a start that succeeds, as the first case shows by changing nothing. The
// other cases each add what is needed to reach one particular ending.
const EndingCase kEndingCases[] = {
    {"menu", [](Copy&) {}, StartupEnding::kMenu},
    {"already_running",
     [](Copy& copy) { copy.fake.system.events().names.insert("QUENTARBIX Setup CD Utility"); },
     StartupEnding::kAlreadyRunning},
    {"no_board_model",
     [](Copy& copy) {
       // No model is stored, and no program can be started to find it out: 0 means that a start
       // failed.
       copy.SetModel("");
       copy.fake.system.on_start = [](const std::string&) { return 0u; };
     },
     StartupEnding::kNoBoardModel},
    {"no_chipset",
     [](Copy& copy) { Master(copy, "[Chipset_1]\r\nSupportOS=WIN10\r\nRUN=autorun.ini\r\n"); },
     StartupEnding::kNoChipset},
    {"agreement_declined",
     [](Copy& copy) {
       // The chipset fits the copy's system and board, so the start gets as far as the agreement,
       // which is then declined.
       Master(copy, "[Chipset_1]\r\nSupportOS=WIN7\r\nSupportMBModel=K4TR2\r\nRUN=autorun.ini\r\n");
       copy.fake.files.AddFile("D:\\licence.txt", "terms\r\n");
       copy.AnswerAgreement("Decline");
     },
     StartupEnding::kDeclined},
    {"not_our_cd", [](Copy& copy) { copy.fake.files.AddFile("D:\\autorun_64.ini", "[Other]\r\n"); },
     StartupEnding::kNotOurCd},
    {"no_dialog", [](Copy& copy) { Menu(copy, "[Dialog_1]\r\nSupportOS=WIN10\r\n"); },
     StartupEnding::kNoDialog},
    {"dialog_for_another_system",
     [](Copy& copy) {
       // Differs from the case before in naming the board and a message: the system is still the
       // wrong one, but now there is something to tell the user.
       Menu(copy,
            "[Dialog_1]\r\nSupportOS=WIN10\r\nSupportMBModel=K4TR2\r\n"
            "NonsupportOSMsg=Use Windows 10\r\n");
     },
     StartupEnding::kNonsupportOSMsg},
    {"syntax_error", [](Copy& copy) { Menu(copy, "[Bogus]\r\n"); }, StartupEnding::kSyntaxError},
    {"menu_file_missing", [](Copy& copy) { copy.fake.files.RemoveFile("D:\\autorun.ini"); },
     StartupEnding::kCannotRead},
    {"run_time_error", [](Copy& copy) { copy.SetFlags("99999999999"); }, StartupEnding::kError},
};

class StartupEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(StartupEndingTest, IsReturnedAndEndsTheRunAsTheProgramDoes) {
  const EndingCase& c = GetParam();
  Copy copy;
  // Must come before the setup, because the run_time_error case overwrites the flags.
  copy.SetFlags("1");
  c.setup(copy);
  EXPECT_EQ(copy.Load(), c.ending == StartupEnding::kMenu);
  EXPECT_EQ(copy.ending, c.ending) << StartupEndingName(copy.ending);
  // EndProgram leaves this record, so finding it in the log tells which way the run ended.
  const bool through_end_program =
      copy.Log().find("\"EndProgram:CloseHandle(") != std::string::npos;
  if (c.ending != StartupEnding::kError) {  // its log never opened
    EXPECT_EQ(through_end_program, EndsThroughEndProgram(c.ending));
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, StartupEndingTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupEndingTest, EveryEndingHasItsName) {
  std::set<std::string> names;
  // Relies on kError being the last value and on the values running on from 0 without a gap. An
  // ending added after kError would not be checked here.
  for (int n = 0; n <= static_cast<int>(StartupEnding::kError); ++n) {
    std::string name = StartupEndingName(static_cast<StartupEnding>(n));
    EXPECT_FALSE(name.empty()) << n;
    // The insertion reports false for a name already seen, so two endings cannot share one.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST(SingleInstanceTest, SecondCopyWarnsAndEndsWhileTheFirstRuns) {
  // Both copies look up their event name in this one table, as two processes do in one system.
  auto events = std::make_shared<testing::EventTable>();
  Copy first(events);
  first.SetFlags("1");
  ASSERT_TRUE(first.Load());
  ASSERT_EQ(events->names.count("QUENTARBIX Setup CD Utility"), 1u);

  Copy second(events);
  second.SetFlags("1");
  EXPECT_FALSE(second.Load());
  ASSERT_EQ(second.fake.message_boxes.shown.size(), 1u);
  const auto& box = second.fake.message_boxes.shown[0];
  const std::string warning =
      "One instance of this program is running.\r\nYou can not execute it twice at the same time!";
  EXPECT_EQ(box.text, warning);
  EXPECT_EQ(box.style, platform::kMbOkOnly | platform::kMbExclamation);
  EXPECT_EQ(box.title, kTitle);
  EXPECT_TRUE(second.Logged(warning));
  EXPECT_FALSE(second.Logged("OS=WIN7"));                         // it ended before the next step
  EXPECT_EQ(second.Log().find("EndProgram"), std::string::npos);  // not through EndProgram

  EXPECT_EQ(events->names.count("QUENTARBIX Setup CD Utility"), 1u);  // first unaffected
  // Ending the first copy frees the name, and the third can then start. The second copy's failed
  // attempt must not have freed it earlier.
  first.End();
  Copy third(events);
  EXPECT_TRUE(third.Load());
}

TEST(SingleInstanceTest, EndProgramReleasesTheEventAndClosesTheLog) {
  Copy copy;
  copy.SetFlags("1");
  ASSERT_TRUE(copy.Load());
  // Read before End, since the closing record names this number.
  platform::KernelHandle handle = copy.services.instance_event;
  ASSERT_NE(handle, 0u);
  copy.End();
  std::string expected = "\"EndProgram:CloseHandle(" + std::to_string(handle) + ") is OK\"\r\n";
  // Keeps the subtraction below from going under zero when the log is shorter than the record.
  ASSERT_GE(copy.Log().size(), expected.size());
  // The record must be the very last one in the log, which is closed after it.
  EXPECT_EQ(copy.Log().substr(copy.Log().size() - expected.size()), expected);
  EXPECT_EQ(copy.services.log.g_nLogFileNumber, 0);
  EXPECT_EQ(copy.fake.files.open_output_files(), 0);
}

TEST(SingleInstanceTest, WithoutAnEventTheCloseIsNotOk) {
  Copy copy;
  copy.SetFlags("1");
  // A failed creation does not stop the start: the copy runs on with handle 0, and the trouble
  // shows only when the handle is closed.
  copy.fake.system.event_creation_fails = true;
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.services.instance_event, 0u);
  copy.End();
  EXPECT_TRUE(copy.Logged("EndProgram:CloseHandle(0) is not OK"));
}

}  // namespace
}  // namespace cdmenu

namespace cdmenu {
namespace {

constexpr char kHeaderLine[] = "[Quentarbix motherboards Setup CD autorun utility ini file]\r\n";

TEST(StartupBoardTest, CommandLineGivesTheModelWithoutAMasterFile) {
  Copy copy;
  copy.SetFlags("1");
  // Clears the stored model so that the command line has to supply it.
  copy.SetModel("");
  copy.fake.system.command_line = "K4TR2 ";
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.facts().model, "K4TR2 ");  // untrimmed
  EXPECT_TRUE(copy.Logged("Command='K4TR2 '"));
  EXPECT_TRUE(copy.fake.system.started.empty());  // no probe
  EXPECT_EQ(copy.facts().menu_file, "autorun.ini");
  EXPECT_FALSE(copy.Logged("Before Autorun_ini_Read..."));
}

TEST(StartupBoardTest, RegistryModelIsKnownWithoutProbing) {
  Copy copy;
  copy.SetModel("K4TM6");
  // Blanks alone are no model, so the registry's stays in force.
  copy.fake.system.command_line = "   ";
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.facts().model, "K4TM6");
  EXPECT_TRUE(copy.facts().model_known);
  EXPECT_TRUE(copy.fake.system.started.empty());
}

// The first field serves as a label in failure messages; the fake library answers with the two
// numbers.
struct ProbeFailureCase {
  const char* os_major_minor;  // version library answers
  int major, minor;
  bool explorer;
};

TEST(StartupBoardTest, FailedProbeEndsAndOpensExplorerOnlyOnOldSystems) {
  for (auto [label, major, minor, explorer] :
       {ProbeFailureCase{"WIN2K", 5, 0, true}, ProbeFailureCase{"WINNT", 4, 0, true},
        ProbeFailureCase{"WIN7", 6, 1, false}}) {
    Copy copy;
    copy.SetFlags("1");
    copy.SetModel("");
    copy.fake.version_library.major = major;
    copy.fake.version_library.minor = minor;
    copy.fake.system.on_start = [](const std::string& line) {
      // Explorer gets a process number and the probe gets 0, so the probe alone fails and a start
      // of Explorer can still be seen.
      return line.rfind("explorer.exe", 0) == 0 ? 77u : 0u;  // the probe cannot start
    };
    EXPECT_FALSE(copy.Load()) << label;
    EXPECT_TRUE(copy.Logged("RegisterIt0 is failed!")) << label;
    // The waits grow by a second each time, six seconds in all, and are gone through even though
    // the probe never started.
    EXPECT_EQ(copy.fake.system.sleeps, (std::vector<uint32_t>{1000, 2000, 3000})) << label;
    // A failed start is not recorded, so the probe does not count here and Explorer is the one
    // entry that can appear.
    EXPECT_EQ(copy.fake.system.started.size(), explorer ? 1u : 0u) << label;
    if (explorer) {
      EXPECT_EQ(copy.fake.system.started[0].command_line, "explorer.exe D:");
    }
    EXPECT_TRUE(copy.fake.message_boxes.shown.empty()) << label;
    EXPECT_NE(copy.Log().find("\"EndProgram:CloseHandle("), std::string::npos) << label;
  }
}

TEST(StartupBoardTest, MissingProbeProgramIsLoggedAndEnds) {
  Copy copy;
  copy.SetFlags("1");
  copy.SetModel("");
  copy.fake.system.on_start = [](const std::string& line) -> uint32_t {
    // Here the start raises an error instead of giving 0. It is logged without a box, as for the
    // missing version library, but this time the run ends.
    if (line.rfind("res\\SMBiosInfo.exe", 0) == 0) throw RunError(53, "File not found");
    return 1;
  };
  EXPECT_FALSE(copy.Load());
  EXPECT_TRUE(copy.Logged("Form_Load-Err_handler: 53->File not found"));
  EXPECT_TRUE(copy.fake.message_boxes.shown.empty());
  EXPECT_FALSE(copy.facts().model_known);
}

TEST(StartupBoardTest, ProbeStoresTheModelWhilePolling) {
  Copy copy;
  copy.SetFlags("1");
  copy.SetModel("");
  copy.fake.system.on_sleep = [&](uint32_t) {
    // The model appears during the wait, as if the probe had just stored it. The polling has to
    // look again after sleeping to notice.
    if (copy.fake.system.sleeps.size() == 2) copy.SetModel("K4TM6");
  };
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.facts().model, "K4TM6");
  EXPECT_TRUE(copy.facts().model_known);
  EXPECT_TRUE(copy.Logged("pps_Model=K4TM6"));
}

TEST(StartupMasterFileTest, ChosenChipsetGivesTheMenuFileAfterTheAgreement) {
  Copy copy;
  copy.SetFlags("1");
  // The board of the second chipset: the first fits the system too, so the board must decide.
  copy.SetModel("K4TM6");
  copy.fake.files.AddFile("D:\\autorun_64.ini",
                          std::string(kHeaderLine) +
                              "[Chipset_1]\r\nSupportOS=WIN7\r\nSupportMBModel=K4TR2\r\n"
                              "RUN=TR2_64.ini\r\n[Chipset_2]\r\nSupportOS=WIN7\r\n"
                              "SupportMBModel=K4TM6\r\nRUN=TM6_64.ini\r\n");
  copy.fake.files.AddFile("D:\\licence.txt", "terms\r\n");
  copy.fake.files.AddFile("D:\\TM6_64.ini", testing::kAnyMenu);
  // With a master file the command line is not consulted, as the missing Command record confirms
  // below.
  copy.fake.system.command_line = "IGNORED";  // the master file takes precedence
  copy.AnswerAgreement("Accept");
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.facts().menu_file, "TM6_64.ini");
  std::string log = copy.Log();
  size_t before = log.find("\"Before Autorun_ini_Read...\"");
  size_t after = log.find("\"After Autorun_ini_Read...\"");
  size_t run = log.find("\"Before Autorun_ini_Run...\"");
  size_t chosen = log.find("\"g_strFinalINI = TM6_64.ini\"");
  size_t done = log.find("\"After Autorun_ini_Run...\"");
  // The last position alone needs this check: an earlier record that is missing gives the largest
  // value and breaks the chain below.
  ASSERT_NE(done, std::string::npos);
  EXPECT_TRUE(before < after && after < run && run < chosen && chosen < done);
  EXPECT_FALSE(copy.Logged("Command='IGNORED'"));
  EXPECT_EQ(copy.main.form.caption(), "QUENTARBIX   Test menu");  // the dialog's, last
  EXPECT_TRUE(copy.Logged("Read ini file:D:\\TM6_64.ini"));
}

TEST(StartupMasterFileTest, UnreadableMasterFileCountsAsAbsent) {
  Copy copy;
  // The file is there but cannot be opened. The start then goes on as without one, taking the
  // model from the command line and the menu from its default name.
  copy.fake.files.AddUnreadableFile("D:\\autorun_64.ini");
  copy.fake.system.command_line = "K4TR2";
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.facts().model, "K4TR2");
  EXPECT_EQ(copy.facts().menu_file, "autorun.ini");
}

TEST(StartupMasterFileTest, DeclinedAgreementEnds) {
  Copy copy;
  copy.fake.files.AddFile("D:\\autorun_64.ini", std::string(kHeaderLine) +
                                                    "[Chipset_1]\r\nSupportOS=WIN7\r\n"
                                                    "SupportMBModel=K4TR2\r\nRUN=a.ini\r\n");
  copy.fake.files.AddFile("D:\\licence.txt", "terms\r\n");
  // The chipset fits, so declining is the one thing that stops this start.
  copy.AnswerAgreement("Decline");
  EXPECT_FALSE(copy.Load());
}

}  // namespace
}  // namespace cdmenu
