#include "app/element_clicks.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace cdmenu {
namespace {

using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;

constexpr char kStateKey[] = "SOFTWARE\\QUENTARBIX\\Options";
constexpr char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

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

struct CheckboxCase {
  const char* os;
  const char* program;
  const char* run_hive;
  bool run_entry;  // the Run value is written (and removed)
  bool task;       // schtasks creates (and deletes) the task
};

// GoogleTest shows a case by its system (its own byte dump would read the
// struct's padding).
void PrintTo(const CheckboxCase& c, std::ostream* os) { *os << c.os; }

class CheckboxBranchTest : public ::testing::TestWithParam<CheckboxCase> {};

TEST_P(CheckboxBranchTest, CheckingAndUnchecking) {
  const CheckboxCase& c = GetParam();
  testing::MenuCopy app;
  app.facts().os = c.os;
  app.facts().app_root = "D:\\my cd\\";
  app.main.shown = true;
  forms::Control& box = app.AddCheckbox(StartAtLogon(c.program, c.run_hive));
  const uint32_t run_hive = *c.run_hive ? kHkeyCurrentUser : kHkeyLocalMachine;

  box.SetValue(1);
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
    EXPECT_EQ(app.fake.system.started[0].command_line,
              "schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR "
              "\"\\\"D:\\my cd\\Vantrel_64.exe\\\"\"");
    EXPECT_EQ(app.fake.system.started[0].mode, platform::WindowMode::kHide);
  }
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text, "The menu starts at every logon.");

  box.SetValue(0);
  EXPECT_EQ(app.fake.registry.Raw(kHkeyLocalMachine, kStateKey, "AutoStart"),
            std::string("0\0", 2));  // written, not removed
  EXPECT_FALSE(app.fake.registry.HasValue(run_hive, kRunKey, "Vantrel"));
  if (c.task) {
    ASSERT_EQ(app.fake.system.started.size(), 2u);
    EXPECT_EQ(app.fake.system.started[1].command_line, "schtasks /Delete /TN Vantrel_64 /F");
  }
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 2u);
  EXPECT_EQ(app.fake.message_boxes.shown[1].text, "The menu no longer starts at logon.");
}

INSTANTIATE_TEST_SUITE_P(
    Systems, CheckboxBranchTest,
    ::testing::Values(CheckboxCase{"WIN7", "Vantrel_64.exe", "", false, true},
                      CheckboxCase{"WIN8", "Vantrel_64.exe", "", false, true},
                      CheckboxCase{"WIN8", "Other.exe", "", false, false},
                      CheckboxCase{"WIN8.1", "Vantrel_64.exe", "", true, false},
                      CheckboxCase{"WIN10", "Vantrel_64.exe", "", true, false},
                      CheckboxCase{"WIN7", "Vantrel_64.exe", "&H80000001", true, false}));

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
  if (*c.held) app.fake.registry.SetString(kHkeyLocalMachine, kStateKey, "AutoStart", c.held);
  app.fake.registry.RefuseWrites(kHkeyLocalMachine);
  forms::Control& box = app.AddCheckbox(StartAtLogon("Vantrel_64.exe"));
  if (box.value() != 1 - c.asked) box.SetValue(1 - c.asked);  // as built from the registry
  app.main.shown = true;

  box.SetValue(c.asked);
  EXPECT_EQ(box.value(), c.shown) << app.Log();
  EXPECT_EQ(app.fake.registry.HasValue(kHkeyLocalMachine, kStateKey, "AutoStart"), *c.held != 0);
  EXPECT_FALSE(app.fake.registry.HasValue(kHkeyLocalMachine, kRunKey, "Vantrel"));
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  EXPECT_TRUE(app.Logged(std::string("Registry write refused:HKEY_LOCAL_MACHINE\\") + kStateKey +
                         "\\AutoStart=" + std::to_string(c.asked)));
}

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
  app.menu.g_CheckboxRecords[1].CheckedMsgCaption = "Start-up";
  box.SetValue(1);
  EXPECT_EQ(app.fake.message_boxes.shown.back().title, "Start-up");
}

TEST(CheckboxClickTest, WithoutStateKeyNothingHappens) {
  testing::MenuCopy app;
  app.main.shown = true;
  CheckboxRecord record = StartAtLogon("Vantrel_64.exe");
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
  last.SetValue(2);
  app.main.form.on_click(app.main.lblCheckbox());
  EXPECT_EQ(last.value(), 1);
  app.main.form.on_click(app.main.lblCheckbox());
  EXPECT_EQ(last.value(), 0);
}

class PictureClickTest : public ::testing::Test {
 protected:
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
  Click("exe", "D:\\tools\\setup.exe");  // kinds are compared exactly
  Click("", "D:\\tools\\setup.exe");
  EXPECT_EQ(app.fake.system.started.size(), 1u);
}

TEST_F(PictureClickTest, MissingProgramShowsCanNotFind) {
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
  Click("DOC", "D:\\docs\\manual.pdf");
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text,
            "Can not find a program associated with the file extension: .pdf.");
  EXPECT_EQ(app.fake.message_boxes.shown[0].title, "Menu");
  app.fake.message_boxes.answers = {platform::kAnswerYes};
  Click("DOC", "D:\\docs\\manual.pdf", "D:\\tools\\reader_setup.exe");
  EXPECT_EQ(app.fake.message_boxes.shown.back().text, "Install a reader?");
  EXPECT_EQ(app.fake.message_boxes.shown.back().style, platform::kMbYesNo);
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  EXPECT_EQ(app.fake.system.started[0].command_line, "D:\\tools\\reader_setup.exe");
  app.fake.message_boxes.answers = {platform::kAnswerNo};
  Click("DOC", "D:\\docs\\manual.pdf", "D:\\tools\\reader_setup.exe");
  EXPECT_EQ(app.fake.system.started.size(), 1u);
}

TEST_F(PictureClickTest, DocumentThatFailsToOpenIsReported) {
  app.fake.shell.associations["PDF"] = "C:\\reader.exe";
  app.fake.shell.execute_result = 5;
  Click("DOC", "D:\\docs\\manual.pdf");
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text,
            "Document can not be Opened:D:\\docs\\manual.pdf");
  EXPECT_EQ(app.fake.message_boxes.shown[0].style, platform::kMbExclamation);
}

}  // namespace
}  // namespace cdmenu
