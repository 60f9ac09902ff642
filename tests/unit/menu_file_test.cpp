/*
 * Reads whole menu files from fake storage and checks the records and form elements they open and
 * the dialog chosen for the running system and board. The constructor describes the machine in
 * `app.run`, a test changes what it needs, and Read() then stores the text and parses it. True
 * means that a dialog was chosen; false means that the program ends, after a syntax error, an
 * unreadable file, a dialog meant for another system, or no fitting dialog at all. Many decisions
 * show only in the log, so its texts are compared exactly, double spaces included.
 */
#include <gtest/gtest.h>

#include "app/config_files.h"
#include "app_fixture.h"
#include "common/maker.h"

namespace cdmenu {
namespace {

constexpr char kMenu[] = "D:\\menu.ini";

class MenuFileTest : public ::testing::Test {
 protected:
  // These values fit a dialog with SupportOS=WIN7 and SupportMBModel=K4TM6. The model is in lower
  // case on purpose, since reading the menu has to convert it.
  MenuFileTest() {
    app.run.app_root = "D:\\";
    app.run.os = "WIN7";
    app.run.model = "k4tm6";
    app.run.oem = kOem;
    app.run.title = testing::kTitle;
    app.run.menu_file = "menu.ini";
    app.OpenLog();
  }
  bool Read(const std::string& content, const std::string& path = kMenu) {
    app.fake.files.AddFile(path, content);
    // The path is passed with a doubled backslash, while the log and the message boxes are
    // expected to show it with a single one.
    return app.ReadMenu("D:\\\\menu.ini");
  }
  testing::AppCopy app;
};

TEST_F(MenuFileTest, HeadsOpenRecordsAndElementsInFileOrder) {
  // Elements are numbered by their order in the file, not by the number in the head: [Button_5]
  // becomes button 1, [Picture_Button_7] button 2 and [Button_2] button 3. The key before the
  // first head belongs to no section and is dropped.
  ASSERT_TRUE(
      Read("Caption=before any head\r\n"
           "[Dialog_1]\r\nCaption=Main\r\nSupportOS=WIN7\r\nSupportMBModel=K4TM6\r\n"
           "[Button_5]\r\nCaption=First\r\n[Picture_Button_7]\r\nCaption=Second\r\n"
           "[label 1]\r\n[checkbox 1]\r\nCaption=Start at logon\r\n[Picture_1]\r\n"
           "[BKImage]\r\nEnabled=1\r\n[Button_2]\r\nSupportOS=WIN7\r\n"));
  EXPECT_EQ(app.menu.g_DialogIndex, 1);
  EXPECT_EQ(app.menu.g_ButtonIndex, 3);  // [Picture_Button_7] is a button
  EXPECT_EQ(app.menu.g_TextIndex, 1);
  EXPECT_EQ(app.menu.g_CheckboxIndex, 1);
  EXPECT_EQ(app.menu.g_PictureIndex, 1);
  EXPECT_EQ(app.main.form.Find("cmdButton", 1)->caption(), "First");
  EXPECT_EQ(app.main.form.Find("cmdButton", 2)->caption(), "Second");
  EXPECT_NE(app.main.form.Find("chkLabel", 1), nullptr);
  EXPECT_NE(app.main.form.Find("picLogo", 1), nullptr);
  EXPECT_TRUE(app.menu.g_bBKImageEnabled);
  // The window title is a fixed prefix, three spaces and the caption of the chosen dialog.
  EXPECT_EQ(app.main.form.caption(), "QUENTARBIX   Main");
  EXPECT_EQ(app.run.model, "K4TM6");  // upper-cased for every later comparison
  for (const char* record :
       {"Read ini file:D:\\menu.ini", "FileNumber= 2", "[Dialog_1]", "Caption=Main",
        "Total number of supported Dialogs: 1", "OS WIN7 is supported by  1dialog.",
        "Check SupportMBModel for  1dialog.", "SupportMBModel=K4TM6", "g_strModel=K4TM6",
        "Bingo! K4TM6 is supported."}) {
    EXPECT_TRUE(app.Logged(record)) << record;
  }
}

TEST_F(MenuFileTest, UnknownHeadIsASyntaxError) {
  // The syntax error box takes its title from the form's caption, whereas the box for an
  // unreadable file is titled testing::kTitle. A distinct caption makes the source of the title
  // visible.
  app.main.form.SetCaption("Quentarbix motherboards Setup CD autorun utility ini file");
  // The valid dialog before the unknown head does not save the file: the whole read fails.
  EXPECT_FALSE(Read("[Dialog_1]\r\nSupportOS=WIN7\r\n[Menu]\r\n"));
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text, "Syntax error(s) in D:\\menu.ini");
  EXPECT_EQ(app.fake.message_boxes.shown[0].style, platform::kMbCritical);
  EXPECT_EQ(app.fake.message_boxes.shown[0].title,
            "Quentarbix motherboards Setup CD autorun utility ini file");
  EXPECT_TRUE(app.Logged("Syntax error(s) in D:\\menu.ini"));
}

// A number the program cannot hold is ignored with a record that says so;
// the lines around it are read, and other values that do not convert stay
// silent.
TEST_F(MenuFileTest, NumberOutOfRangeIsLoggedAsIgnored) {
  // Each number is just too large for a common type: 2147483648 is one above the signed 32-bit
  // maximum, 1e39 is beyond single precision and 40000 is above the signed 16-bit maximum of
  // 32767. "12px" is not a number at all and belongs to the silent kind.
  ASSERT_TRUE(Read(
      "[Dialog_1]\r\nSupportOS=WIN7\r\nSupportMBModel=K4TM6\r\nWidth=2147483648\r\nHeight=6480\r\n"
      "Width=12px\r\n[Button_1]\r\nLeft=1e39\r\nTop=240\r\nTimeBetweenClick=40000\r\n"));
  // Neither Width line was stored, so the field keeps its initial 0, while Height between them was
  // read.
  EXPECT_EQ(app.menu.g_DialogRecords[1].Width, 0);
  EXPECT_EQ(app.menu.g_DialogRecords[1].Height, 6480);
  for (const char* line : {"Width=2147483648", "Left=1e39", "TimeBetweenClick=40000"}) {
    EXPECT_TRUE(app.Logged(std::string(line) + " is out of range: the line is ignored.")) << line;
  }
  EXPECT_FALSE(app.Logged("Width=12px is out of range: the line is ignored."));
}

// The program a button runs from inside an archive: one on the download
// server is not looked for on the CD (whether ActionFile comes before or
// after it); elsewhere the line is tested as every line is.
TEST_F(MenuFileTest, ProgramInsideADownloadIsCheckedAfterUnpacking) {
  // This file makes the check of button 4 succeed; vga.exe has no such file, so button 3 gets the
  // warning.
  app.fake.files.AddFile("D:\\Setup.exe", "MZ");
  // Button 1 names the program before its archive, so the verdict has to wait until ActionFile is
  // known. Button 2 has the two lines the other way round and must end with the same record.
  ASSERT_TRUE(
      Read("[Dialog_1]\r\nSupportOS=WIN7\r\nSupportMBModel=K4TM6\r\n"
           "[Button_1]\r\nActionZipExecuName=agent.exe\r\nActionType=EXE\r\n"
           "ActionFile=" CDMENU_FTP_HOST "/driver/agent.zip\r\n"
           "[Button_2]\r\nActionType=MSI\r\nActionFile=" CDMENU_FTP_HOST "/driver/lan.zip\r\n"
           "ActionZipExecuName=[WIN7]lan.msi\r\n"
           "[Button_3]\r\nActionType=EXE\r\nActionFile=drivers\\{ZIP}/vga.zip\r\n"
           "ActionZipExecuName=vga.exe\r\n"
           "[Button_4]\r\nActionType=EXE\r\nActionFile=drivers\\{ZIP}/nic.zip\r\n"
           "ActionZipExecuName=Setup.exe\r\n"));
  for (const char* record :
       {"ActionZipExecuName=agent.exe is checked after unpacking: its archive is on the "
        "download server.",
        "ActionZipExecuName=[WIN7]lan.msi is checked after unpacking: its archive is on the "
        "download server.",
        "!!!WARNING!!!ActionZipExecuName=vga.exe file checking ERROR.",
        "ActionZipExecuName=Setup.exe file checking OK."}) {
    EXPECT_TRUE(app.Logged(record)) << record << "\n" << app.Log();
  }
  // A program in a download must not get the ordinary file check as well, whether its result would
  // be OK or ERROR.
  for (const char* line : {"agent.exe", "[WIN7]lan.msi"}) {
    EXPECT_EQ(app.Log().find(std::string("ActionZipExecuName=") + line + " file checking"),
              std::string::npos)
        << line;
  }
  // Each is told once, with its own button's lines, before the next head.
  const std::string log = app.Log();
  // Searching with the opening quote finds the log record of the head itself and not a mention of
  // it inside another line.
  EXPECT_LT(log.find("agent.exe is checked"), log.find("\"[Button_2]\""));
  EXPECT_LT(log.find("lan.msi is checked"), log.find("\"[Button_3]\""));
  // No head follows the last button, so its verdict has to be written at the end of the file,
  // before the dialogs are counted.
  EXPECT_LT(log.find("Setup.exe file checking OK."), log.find("\"Total number of supported"));
}

// Missing, or there but failing to read (a scratched disc): the same
// message and the end.
TEST_F(MenuFileTest, FileThatCannotBeReadEnds) {
  // The missing file has to come first, because a file added to the fake storage stays there for
  // the next pass.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "read error" : "missing");
    // Without this the second pass would count the message box of the first.
    app.fake.message_boxes.shown.clear();
    if (present) app.fake.files.AddFileWithReadError(kMenu, "[Dialog_1]\r\nSupportOS=WIN7\r\n");
    // Calls the reader directly, since Read() would first store a readable file under this path.
    EXPECT_FALSE(app.ReadMenu(kMenu));
    ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
    EXPECT_EQ(app.fake.message_boxes.shown[0].text,
              "Can not read Setup CD configuration file: menu.ini.");
    EXPECT_EQ(app.fake.message_boxes.shown[0].title, testing::kTitle);
    EXPECT_EQ(app.menu.g_DialogIndex, 0);
  }
}

TEST_F(MenuFileTest, FirstFittingDialogWinsTheSecondIsNotLogged) {
  ASSERT_TRUE(
      Read("[Dialog_1]\r\nCaption=One\r\nSupportOS=WIN7\r\nSupportMBModel=K4TM6\r\n"
           "[Dialog_2]\r\nCaption=Two\r\nSupportOS=WIN7\r\nSupportMBModel=K4TM6\r\n"));
  EXPECT_EQ(app.main.form.caption(), "QUENTARBIX   One");
  // The missing record shows that the search stops at the first fitting dialog.
  EXPECT_FALSE(app.Logged("OS WIN7 is supported by  2dialog."));
}

TEST_F(MenuFileTest, RegistryDecidesWithoutAModelList) {
  // Gives PCI one subkey, VEN_8086&DEV_1. The first dialog looks for VEN_10DE and fails; the
  // second finds ven_8086 as a part of the name, without regard to case. Neither has a
  // SupportMBModel line, so the registry conditions decide.
  app.fake.registry.AddKey(platform::kHkeyLocalMachine, "SYSTEM\\Enum\\PCI\\VEN_8086&DEV_1");
  ASSERT_TRUE(
      Read("[Dialog_1]\r\nCaption=Failing\r\nSupportOS=WIN7\r\nRegAndOr=OR\r\n"
           "RegKey=SYSTEM\\Enum\\PCI\r\nRegSubkey=VEN_10DE\r\n"
           "[Dialog_2]\r\nCaption=Holding\r\nSupportOS=WIN8.1,WIN7\r\nRegAndOr=AND\r\n"
           "RegKey=SYSTEM\\Enum\\PCI\r\nRegSubkey=ven_8086\r\n"));
  EXPECT_EQ(app.main.form.caption(), "QUENTARBIX   Holding");
  EXPECT_TRUE(app.Logged("No matching model detected by comparing ProductName..."));
  EXPECT_TRUE(app.Logged("WARNING!!! No ProductName checking and no registry data checking."));
}

TEST_F(MenuFileTest, DialogForThisBoardOnAnotherSystemEnds) {
  // The first dialog names this board but another system. That ends the program with its message,
  // although the second dialog would fit both.
  EXPECT_FALSE(
      Read("[Dialog_1]\r\nSupportOS=WINXP\r\nSupportMBModel=K4TM6\r\n"
           "NonsupportOSMsg=This board needs Windows XP.\r\n"
           "[Dialog_2]\r\nSupportOS=WIN7\r\nSupportMBModel=K4TM6\r\n"));
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text, "This board needs Windows XP.");
  EXPECT_EQ(app.fake.message_boxes.shown[0].style, platform::kMbOkOnly);
  EXPECT_EQ(app.fake.message_boxes.shown[0].title, testing::kTitle);
  EXPECT_TRUE(app.Logged("NonsupportOSMsg of g_strModel=This board needs Windows XP."));
  EXPECT_TRUE(app.Logged("!!!EndProgram!!!"));
}

TEST_F(MenuFileTest, WithoutAMessageItEndsSilently) {
  // The program ends just as with a message; without NonsupportOSMsg there is simply no box.
  EXPECT_FALSE(Read("[Dialog_1]\r\nSupportOS=WINXP\r\nSupportMBModel=K4TM6\r\n"));
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  EXPECT_TRUE(app.Logged("!!!EndProgram!!!"));
}

TEST_F(MenuFileTest, UnknownBoardDoesNotMatchAnotherSystemsDialog) {
  app.run.model = "";
  // With no model known, the first dialog does not count as meant for this board, so its message
  // stays away and the search goes on. The second has no model list and no RegKey, and
  // RegAndOr=AND without conditions holds.
  ASSERT_TRUE(
      Read("[Dialog_1]\r\nSupportOS=WINXP\r\nSupportMBModel=K4TM6\r\n"
           "NonsupportOSMsg=Windows XP only.\r\n"
           "[Dialog_2]\r\nCaption=Any\r\nSupportOS=WIN7\r\nRegAndOr=AND\r\n"));
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  EXPECT_EQ(app.main.form.caption(), "QUENTARBIX   Any");
}

TEST_F(MenuFileTest, NoFittingDialogOpensExplorerOnTheDrive) {
  // Explorer is expected on E:, the drive of the program's folder, and not on D:, where the menu
  // file lies.
  app.fake.system.program_folder = "E:\\cd";
  // names the system but neither a model list nor conditions: never chosen
  EXPECT_FALSE(Read("[Dialog_1]\r\nSupportOS=WIN7\r\n[Dialog_2]\r\n"));
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  EXPECT_EQ(app.fake.system.started[0].command_line, "explorer.exe E:");
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  EXPECT_TRUE(app.Logged(
      "Ini_Read:No dialog fits OS WIN7 and board model K4TM6 (dialogs: 2). Opening Explorer, the "
      "program ends."));
}

// A model and one registry value, with the menu file that should be read. An expected path of
// kMenu means that the usual file is kept.
struct SpecialCase {
  const char* model;
  const char* value_name;
  const char* value;
  const char* expected_path;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.model << " " << c.value; }

class ModelSpecialCaseTest : public MenuFileTest,
                             public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(ModelSpecialCaseTest, RegistryValueChoosesTheMenuFile) {
  const SpecialCase& c = GetParam();
  app.run.model = c.model;
  app.fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", c.value_name,
                              c.value);
  // Fits on WIN7 whatever the model, so the read succeeds with whichever file is chosen.
  const std::string any = "[Dialog_1]\r\nSupportOS=WIN7\r\nRegAndOr=AND\r\n";
  // Both special files exist in each case, so staying with menu.ini is the result of the rule and
  // not of a missing file.
  app.fake.files.AddFile("D:\\TR2_64.ini", any);
  app.fake.files.AddFile("D:\\TM6P_64.ini", any);
  ASSERT_TRUE(Read(any));
  EXPECT_TRUE(app.Logged(std::string("Read ini file:") + c.expected_path));
  // After a switch menu_file holds the full path; otherwise it keeps the short name. The
  // conversion to std::string makes the comparison one of text and not of addresses.
  EXPECT_EQ(app.run.menu_file,
            std::string(c.expected_path) == kMenu ? "menu.ini" : c.expected_path);
}

// Model and value are compared as whole texts without regard to case: "k4tr2" with "rn50"
// switches, "K4TR2X" does not. "01" is not "1", so the value is not compared as a number.
INSTANTIATE_TEST_SUITE_P(Models, ModelSpecialCaseTest,
                         ::testing::Values(SpecialCase{"k4tr2", "Graphic", "rn50",
                                                       "D:\\TR2_64.ini"},
                                           SpecialCase{"K4TR2", "Graphic", "RN60", kMenu},
                                           SpecialCase{"K4TM6", "Audio", "1", "D:\\TM6P_64.ini"},
                                           SpecialCase{"K4TMV", "Audio", "1", "D:\\TM6P_64.ini"},
                                           SpecialCase{"K4TMV", "Audio", "01", kMenu},
                                           SpecialCase{"K4TR2X", "Graphic", "RN50", kMenu}));

}  // namespace
}  // namespace cdmenu
