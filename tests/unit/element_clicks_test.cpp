/*
 * Clicks checkboxes, their label and pictures in a menu built on fakes, then checks what reached
 * the registry, the started programs, the message boxes and the log. A tick first writes its state
 * value; if that is refused, the tick is taken back and nothing else happens. Otherwise the start
 * at logon is made or removed, as a Run value or a scheduled task, and a message follows only if
 * that worked and the window is shown. Pictures start a program or open a document by their action
 * type. The fakes record calls in lists that grow through a test, so the expected counts are
 * running totals.
 */
#include "app/element_clicks.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace cdmenu {
namespace {

using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;

constexpr char kStateKey[] = "SOFTWARE\\QUENTARBIX\\Options";
constexpr char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Builds a checkbox that keeps its state under kStateKey and starts the program through kRunKey.
// State1 gets no hive, and the tests look for its value in HKEY_LOCAL_MACHINE. An empty run_hive
// stands for that hive too, while "&H80000001" selects HKEY_CURRENT_USER.
CheckboxRecord StartAtLogon(const std::string& program, const std::string& run_hive = "") {
  CheckboxRecord record;
  record.SupportOS = "WIN7,WIN8,WIN8.1,WIN10";
  record.State1.RegKey = kStateKey;
  record.State1.RegSubkey = "AutoStart";
  record.Run.RegHkey = run_hive;
  record.Run.RegKey = kRunKey;
  record.Run.RegSubkey = "Vantrel";
  record.Run.RegValue = program;
  record.CheckedMsg = "The menu starts at every logon.";
  record.UncheckedMsg = "The menu no longer starts at logon.";
  return record;
}

// The state value as the log names it; the tests append the digit that was written, 1 or 0.
constexpr char kStateRecord[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\QUENTARBIX\\Options\\AutoStart=";

struct CheckboxCase {
  const char* os;
  const char* program;
  const char* run_hive;
  bool run_entry;  // the Run value is written (and removed)
  bool task;       // schtasks creates (and deletes) the task
  // What the click's log record says after the state value, ticked and
  // unticked; the messages are shown only where something was done.
  const char* ticked;
  const char* unticked;
  bool messages;
};

// GoogleTest shows a case by its system (its own byte dump would read the
// struct's padding).
void PrintTo(const CheckboxCase& c, std::ostream* os) { *os << c.os << " " << c.program; }

class CheckboxBranchTest : public ::testing::TestWithParam<CheckboxCase> {};

// Ticks and then unticks the same box in one menu, so the second half relies on what the first
// left in the registry and in the lists of the fakes.
TEST_P(CheckboxBranchTest, CheckingAndUnchecking) {
  const CheckboxCase& c = GetParam();
  testing::MenuCopy app;
  app.facts().os = c.os;
  app.facts().app_root = "D:\\my cd\\";
  app.OpenLog();
  app.main.shown = true;
  forms::Control& box = app.AddCheckbox(StartAtLogon(c.program, c.run_hive));
  // Looks at the first character, which is the closing null when the case names no hive.
  const uint32_t run_hive = *c.run_hive ? kHkeyCurrentUser : kHkeyLocalMachine;

  box.SetValue(1);
  // The stored bytes include the closing null. The length 2 is given because a string built from
  // the literal alone would end before it.
  EXPECT_EQ(app.fake.registry.Raw(kHkeyLocalMachine, kStateKey, "AutoStart"),
            std::string("1\0", 2));
  EXPECT_EQ(app.fake.registry.HasValue(run_hive, kRunKey, "Vantrel"), c.run_entry);
  if (c.run_entry) {
    // A root with blanks: the logon command quotes the program's path.
    EXPECT_EQ(app.fake.registry.Raw(run_hive, kRunKey, "Vantrel"),
              std::string("\"D:\\my cd\\") + c.program + "\"" + std::string(1, '\0'));
  }
  ASSERT_EQ(app.fake.system.started.size(), c.task ? 1u : 0u);
  if (c.task) {
    // The outer quotes hold the /TR argument together, and the escaped inner ones become part of
    // the task's command. Without them the blank in "D:\my cd\" would split the path when the task
    // runs.
    EXPECT_EQ(app.fake.system.started[0].command_line,
              "schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR "
              "\"\\\"D:\\my cd\\Vantrel_64.exe\\\"\"");
    EXPECT_EQ(app.fake.system.started[0].mode, platform::WindowMode::kHide);
  }
  EXPECT_TRUE(
      app.Logged(std::string("chkLabel_Click( 1):ticked, ") + kStateRecord + "1" + c.ticked))
      << app.Log();
  ASSERT_EQ(app.fake.message_boxes.shown.size(), c.messages ? 1u : 0u);
  if (c.messages) {
    EXPECT_EQ(app.fake.message_boxes.shown[0].text, "The menu starts at every logon.");
  }

  box.SetValue(0);
  EXPECT_EQ(app.fake.registry.Raw(kHkeyLocalMachine, kStateKey, "AutoStart"),
            std::string("0\0", 2));  // written, not removed
  EXPECT_FALSE(app.fake.registry.HasValue(run_hive, kRunKey, "Vantrel"));
  if (c.task) {
    // The list still holds the /Create command from the tick, so the /Delete command is the second
    // entry.
    ASSERT_EQ(app.fake.system.started.size(), 2u);
    EXPECT_EQ(app.fake.system.started[1].command_line, "schtasks /Delete /TN Vantrel_64 /F");
  }
  EXPECT_TRUE(
      app.Logged(std::string("chkLabel_Click( 1):unticked, ") + kStateRecord + "0" + c.unticked))
      << app.Log();
  ASSERT_EQ(app.fake.message_boxes.shown.size(), c.messages ? 2u : 0u);
  if (c.messages) {
    EXPECT_EQ(app.fake.message_boxes.shown[1].text, "The menu no longer starts at logon.");
  }
}

// The expected ends of the log records repeat the root "D:\my cd\" that the test sets; change both
// together.
constexpr char kTaskStarted[] =
    ", schtasks started: schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR "
    "\"\\\"D:\\my cd\\Vantrel_64.exe\\\"\"";
constexpr char kTaskRemoved[] = ", schtasks started: schtasks /Delete /TN Vantrel_64 /F";
constexpr char kLmRun[] =
    ", Run value HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Vantrel";
constexpr char kCuRun[] =
    ", Run value HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Vantrel";
// Expected for the tick and the untick alike, since neither has an entry to make or remove.
constexpr char kNothingOnWin8[] =
    ", no start at logon: on WIN8 only Vantrel_64.exe starts at logon (the task Vantrel_64) when "
    "Run_RegHkey is empty, and Run_RegValue=Other.exe";

// The cases below hold plain pointers into these strings, so they must live as long as the program
// does; temporaries would leave the pointers dangling. They are also built in the order written,
// so kWritten has to come before the strings that use it.
const std::string kWritten = "=\"D:\\my cd\\Vantrel_64.exe\" written";
const std::string kLmWritten = kLmRun + kWritten;
const std::string kLmRemoved = std::string(kLmRun) + " removed";
const std::string kCuWritten = kCuRun + kWritten;
const std::string kCuRemoved = std::string(kCuRun) + " removed";

// With no hive given, WIN7 and WIN8 use a scheduled task, while WIN8.1 and WIN10 write the Run
// value in HKEY_LOCAL_MACHINE. A hive in the record overrides this: the last case is WIN7 too, but
// with "&H80000001" it writes to HKEY_CURRENT_USER and starts no task.
INSTANTIATE_TEST_SUITE_P(
    Systems, CheckboxBranchTest,
    ::testing::Values(
        CheckboxCase{"WIN7", "Vantrel_64.exe", "", false, true, kTaskStarted, kTaskRemoved, true},
        CheckboxCase{"WIN8", "Vantrel_64.exe", "", false, true, kTaskStarted, kTaskRemoved, true},
        // Nothing can start another program at logon here: no message claims it does.
        CheckboxCase{"WIN8", "Other.exe", "", false, false, kNothingOnWin8, kNothingOnWin8, false},
        CheckboxCase{"WIN8.1", "Vantrel_64.exe", "", true, false, kLmWritten.c_str(),
                     kLmRemoved.c_str(), true},
        CheckboxCase{"WIN10", "Vantrel_64.exe", "", true, false, kLmWritten.c_str(),
                     kLmRemoved.c_str(), true},
        CheckboxCase{"WIN7", "Vantrel_64.exe", "&H80000001", true, false, kCuWritten.c_str(),
                     kCuRemoved.c_str(), true}));

// A start at logon that could not be made or removed keeps its message back;
// the click's record says what happened. The state value is written either
// way, and the tick stays.
struct LogonFailureCase {
  const char* name;
  const char* os;
  // A plain function pointer, so a case can pass only a lambda that captures nothing.
  void (*before)(testing::MenuCopy&);  // after the tick, before the untick: nothing
  bool ticking;                        // the failure is the tick's, else the untick's
  const char* record;                  // the record's end
};

void PrintTo(const LogonFailureCase& c, std::ostream* os) { *os << c.name; }

class CheckboxLogonFailureTest : public ::testing::TestWithParam<LogonFailureCase> {};

TEST_P(CheckboxLogonFailureTest, NoMessageForWhatWasNotDone) {
  const LogonFailureCase& c = GetParam();
  testing::MenuCopy app;
  app.facts().os = c.os;
  app.facts().app_root = "D:\\";
  app.OpenLog();
  // The Run value goes to HKEY_CURRENT_USER and the state value to HKEY_LOCAL_MACHINE. Refusing
  // writes to the first therefore fails the start at logon alone, and the state is still stored.
  forms::Control& box = app.AddCheckbox(StartAtLogon("Vantrel_64.exe", "&H80000001"));
  if (!c.ticking) box.SetValue(1);  // while the window is built: silent
  app.main.shown = true;
  // Must come after the preparing tick: with writes refused earlier, no Run value would exist and
  // the untick would have nothing it could fail to remove.
  c.before(app);
  box.SetValue(c.ticking ? 1 : 0);
  EXPECT_EQ(box.value(), c.ticking ? 1 : 0);
  EXPECT_EQ(app.fake.registry.Raw(kHkeyLocalMachine, kStateKey, "AutoStart"),
            std::string(c.ticking ? "1" : "0") + std::string(1, '\0'));
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  // The closing quote and line break are part of the search, so the record has to end with this
  // text and cannot go on to claim more.
  EXPECT_NE(app.Log().find(std::string(c.record) + "\"\r\n"), std::string::npos) << app.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CheckboxLogonFailureTest,
    ::testing::Values(LogonFailureCase{"run_value_refused", "WIN10",
                                       [](testing::MenuCopy& app) {
                                         app.fake.registry.RefuseWrites(kHkeyCurrentUser);
                                       },
                                       true, "\\Run\\Vantrel=D:\\Vantrel_64.exe refused"},
                      LogonFailureCase{"run_value_kept", "WIN10",
                                       [](testing::MenuCopy& app) {
                                         app.fake.registry.RefuseWrites(kHkeyCurrentUser);
                                       },
                                       false, "\\Run\\Vantrel could not be removed"}));

TEST(CheckboxClickTest, TaskThatDidNotStartKeepsTheMessageBack) {
  testing::MenuCopy app;
  app.facts().os = "WIN7";
  app.facts().app_root = "D:\\";
  app.OpenLog();
  app.main.shown = true;
  // A start can fail in two ways: by returning 0, as here, or by raising an error. The 0 must be
  // noticed too, or the message would claim a task that does not exist.
  app.fake.system.on_start = [](const std::string&) { return 0u; };
  forms::Control& box = app.AddCheckbox(StartAtLogon("Vantrel_64.exe"));
  box.SetValue(1);
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  EXPECT_TRUE(app.Logged(std::string("chkLabel_Click( 1):ticked, ") + kStateRecord +
                         "1, schtasks did not start: schtasks /Create /SC ONLOGON /RL HIGHEST "
                         "/TN Vantrel_64 /TR \"\\\"D:\\Vantrel_64.exe\\\"\""))
      << app.Log();
}

TEST(CheckboxClickTest, UntickWithoutARunValueStillSaysSo) {
  // Nothing to remove is what the untick promises: its message is shown.
  testing::MenuCopy app;
  app.facts().os = "WIN10";
  app.OpenLog();
  forms::Control& box = app.AddCheckbox(StartAtLogon("Vantrel_64.exe"));
  app.main.shown = true;
  box.SetValue(1);
  // Takes the value away without the checkbox knowing, so the untick finds nothing to delete. That
  // counts as success, unlike a value that is there and cannot be removed.
  app.fake.registry.DeleteValue(kHkeyLocalMachine, kRunKey, "Vantrel");
  box.SetValue(0);
  // One message is from the tick, the other from the untick.
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 2u);
  EXPECT_EQ(app.fake.message_boxes.shown[1].text, "The menu no longer starts at logon.");
  EXPECT_NE(app.Log().find("\\Run\\Vantrel was not there\"\r\n"), std::string::npos) << app.Log();
}

// Without administrator rights HKEY_LOCAL_MACHINE refuses writes: the tick
// goes back to what the registry holds, no start-at-logon entry is made, no
// message claims success, and the log names the refused value.
struct RefusedCase {
  const char* held;  // the state value already in the registry; "" for none
  int asked;         // the tick the user sets
  int shown;         // the tick afterwards
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << (c.held ? c.held : "(none)"); }

class CheckboxRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CheckboxRefusedTest, TickFollowsTheRegistry) {
  const RefusedCase& c = GetParam();
  testing::MenuCopy app;
  app.facts().os = "WIN10";
  app.OpenLog();
  // An empty text means that no value exists at all, which is a different case from a stored "0".
  if (*c.held) app.fake.registry.SetString(kHkeyLocalMachine, kStateKey, "AutoStart", c.held);
  app.fake.registry.RefuseWrites(kHkeyLocalMachine);
  forms::Control& box = app.AddCheckbox(StartAtLogon("Vantrel_64.exe"));
  // The click has to change the tick, so the box must start at the opposite value: 0 when 1 is
  // asked, 1 when 0 is asked. This is done before the window is shown.
  if (box.value() != 1 - c.asked) box.SetValue(1 - c.asked);  // as built from the registry
  app.main.shown = true;

  box.SetValue(c.asked);
  EXPECT_EQ(box.value(), c.shown) << app.Log();
  // A refused write must not leave a new value behind: one exists afterwards only if the case put
  // it there.
  EXPECT_EQ(app.fake.registry.HasValue(kHkeyLocalMachine, kStateKey, "AutoStart"), *c.held != 0);
  EXPECT_FALSE(app.fake.registry.HasValue(kHkeyLocalMachine, kRunKey, "Vantrel"));
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  // Two records are expected: this one for the refused write, and the click's own, which adds that
  // the tick was taken back.
  EXPECT_TRUE(app.Logged(std::string("Registry write refused:HKEY_LOCAL_MACHINE\\") + kStateKey +
                         "\\AutoStart=" + std::to_string(c.asked)));
  EXPECT_TRUE(app.Logged(std::string("chkLabel_Click( 1):") +
                         (c.asked ? "ticked, " : "unticked, ") + kStateRecord +
                         std::to_string(c.asked) + " refused, the tick is taken back"))
      << app.Log();
}

// A missing value and a stored "0" both bring the tick back to 0, and a stored "1" brings it back
// to 1.
INSTANTIATE_TEST_SUITE_P(Held, CheckboxRefusedTest,
                         ::testing::Values(RefusedCase{"", 1, 0}, RefusedCase{"0", 1, 0},
                                           RefusedCase{"1", 0, 1}));

TEST(CheckboxClickTest, MessagesOnlyOnScreenWithTheirTitle) {
  testing::MenuCopy app;
  app.main.form.SetCaption("Demo menu");
  CheckboxRecord record = StartAtLogon("");
  forms::Control& box = app.AddCheckbox(record);
  box.SetValue(1);  // while the window is built: silent
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  app.main.shown = true;
  box.SetValue(0);
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].title, "Demo menu");
  // Changed after the box was built and used, yet the next click shows it: the click reads the
  // menu's record anew each time. Until then the title was the window's caption. The first
  // checkbox has index 1.
  app.menu.g_CheckboxRecords[1].CheckedMsgCaption = "Start-up";
  box.SetValue(1);
  EXPECT_EQ(app.fake.message_boxes.shown.back().title, "Start-up");
}

TEST(CheckboxClickTest, WithoutStateKeyNothingHappens) {
  testing::MenuCopy app;
  app.main.shown = true;
  CheckboxRecord record = StartAtLogon("Vantrel_64.exe");
  // The state key is what makes the checkbox act: without it the click ends before the start at
  // logon and the messages, although the record still has both.
  record.State1.RegKey.clear();
  app.AddCheckbox(record).SetValue(1);
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  EXPECT_TRUE(app.fake.system.started.empty());
}

TEST(CheckboxClickTest, LabelTogglesTheLastCheckbox) {
  testing::MenuCopy app;
  forms::Control& first = app.AddCheckbox(StartAtLogon(""));
  forms::Control& last = app.AddCheckbox(StartAtLogon(""));
  app.main.form.on_click(app.main.lblCheckbox());
  EXPECT_EQ(last.value(), 1);
  EXPECT_EQ(first.value(), 0);
  // The third state, neither ticked nor unticked. A click on the label turns it into 1, just as it
  // does 0; from 1 it goes to 0.
  last.SetValue(2);
  app.main.form.on_click(app.main.lblCheckbox());
  EXPECT_EQ(last.value(), 1);
  app.main.form.on_click(app.main.lblCheckbox());
  EXPECT_EQ(last.value(), 0);
}

class PictureClickTest : public ::testing::Test {
 protected:
  // Adds a new picture at each call and clicks that one, so a test can click several in turn while
  // the fakes keep counting in the same menu.
  void Click(const std::string& type, const std::string& file, const std::string& install = "") {
    PictureRecord record;
    record.ActionType = type;
    record.ActionFile = file;
    record.ActionInstall = install;
    record.ActionInstallPrompt = "Install a reader?";
    app.main.form.on_click(app.AddPicture(record));
  }
  testing::MenuCopy app;
};

TEST_F(PictureClickTest, ProgramsStartInANormalWindow) {
  Click("EXE", "D:\\tools\\setup.exe");
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  EXPECT_EQ(app.fake.system.started[0].command_line, "D:\\tools\\setup.exe");
  EXPECT_EQ(app.fake.system.started[0].mode, platform::WindowMode::kNormalFocus);
  // The count stays at 1 after both clicks: a kind in small letters and an empty kind start
  // nothing, and they raise no error.
  Click("exe", "D:\\tools\\setup.exe");  // kinds are compared exactly
  Click("", "D:\\tools\\setup.exe");
  EXPECT_EQ(app.fake.system.started.size(), 1u);
}

TEST_F(PictureClickTest, MissingProgramShowsCanNotFind) {
  // The return type is spelled out because a lambda that only throws would be taken to return
  // void. The click catches the error and uses its text as the title of the message box.
  app.fake.system.on_start = [](const std::string&) -> uint32_t {
    throw RunError(kErrFileNotFound, "File not found");
  };
  Click("EXE", "D:\\tools\\gone.exe");
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text, "Can not find:D:\\tools\\gone.exe");
  EXPECT_EQ(app.fake.message_boxes.shown[0].style, platform::kMbCritical);
  EXPECT_EQ(app.fake.message_boxes.shown[0].title, "File not found");
}

TEST_F(PictureClickTest, DocumentsOpenWithTheirProgram) {
  // The fake's associations are entered by extension, in capitals and without the dot, while the
  // files clicked end in ".pdf" and ".htm". The program found is started through the shell, not
  // through the system fake that the EXE kind uses.
  app.fake.shell.associations["PDF"] = "C:\\reader.exe";
  app.fake.shell.associations["HTM"] = "C:\\browser.exe";
  Click("DOC", "D:\\docs\\manual.pdf");
  Click("HTM", "D:\\docs\\index.htm");
  ASSERT_EQ(app.fake.shell.started.size(), 2u);
  EXPECT_EQ(app.fake.shell.started[0].file, "C:\\reader.exe");
  EXPECT_EQ(app.fake.shell.started[1].file, "C:\\browser.exe");
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
}

TEST_F(PictureClickTest, DocumentWithoutProgramOffersTheInstallOrReportsTheType) {
  app.main.form.SetCaption("Menu");
  // No install program is given here, so there is nothing to offer and the missing association is
  // only reported.
  Click("DOC", "D:\\docs\\manual.pdf");
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text,
            "Can not find a program associated with the file extension: .pdf.");
  EXPECT_EQ(app.fake.message_boxes.shown[0].title, "Menu");
  app.fake.message_boxes.answers = {platform::kAnswerYes};
  // With an install program the user is asked first. Yes starts it as a program of its own; the
  // document is not opened by this click.
  Click("DOC", "D:\\docs\\manual.pdf", "D:\\tools\\reader_setup.exe");
  EXPECT_EQ(app.fake.message_boxes.shown.back().text, "Install a reader?");
  EXPECT_EQ(app.fake.message_boxes.shown.back().style, platform::kMbYesNo);
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  EXPECT_EQ(app.fake.system.started[0].command_line, "D:\\tools\\reader_setup.exe");
  app.fake.message_boxes.answers = {platform::kAnswerNo};
  Click("DOC", "D:\\docs\\manual.pdf", "D:\\tools\\reader_setup.exe");
  // Still the one start from the Yes above: No starts nothing.
  EXPECT_EQ(app.fake.system.started.size(), 1u);
}

TEST_F(PictureClickTest, DocumentThatFailsToOpenIsReported) {
  app.fake.shell.associations["PDF"] = "C:\\reader.exe";
  // As with the Windows call ShellExecute, where a result of 32 or less is an error, 5 means that
  // the program was found but the document did not open.
  app.fake.shell.execute_result = 5;
  Click("DOC", "D:\\docs\\manual.pdf");
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text,
            "Document can not be Opened:D:\\docs\\manual.pdf");
  EXPECT_EQ(app.fake.message_boxes.shown[0].style, platform::kMbExclamation);
}

}  // namespace
}  // namespace cdmenu
