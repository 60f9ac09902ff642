/*
 * Checks how the program picks the menu file for the running system and board from the chipset
 * records, and when it ends instead. Run walks the records in order and takes the first whose
 * system list fits and whose model list or registry conditions agree. It then opens that chipset's
 * readme, if it has one, and shows the licence, which must be accepted. If nothing fits, Explorer
 * is started on the program's drive and the program ends. The fixture sets up a run that succeeds,
 * and each test changes what it needs before calling Run.
 */
#include "app/chipset_selection.h"

#include <gtest/gtest.h>

#include "app_fixture.h"

namespace cdmenu {
namespace {

// The system and model arguments are comma-separated lists, and run is the menu file used if this
// chipset is chosen. An empty readme is logged as not available.
ChipsetRecord Chipset(const std::string& os, const std::string& models, const std::string& run,
                      const std::string& readme = "") {
  ChipsetRecord record;
  record.SupportOS = os;
  record.SupportMBModel = models;
  record.RUN = run;
  record.README = readme;
  return record;
}

class ChipsetSelectionTest : public ::testing::Test {
 protected:
  ChipsetSelectionTest() {
    app.run.app_root = "D:\\";
    app.run.os = "WIN7";
    app.run.model = "K4TM6";
    app.run.model_known = true;
    app.fake.system.program_folder = "D:\\";
    // The licence file has to exist, or Run ends the program even when a chipset fits.
    app.fake.files.AddFile("D:\\licence.txt", "terms\r\n");
    app.OpenLog();
    app.AnswerAgreement("Accept");
  }
  // Chipsets count from 1, so an empty first slot is added before the first record. The index
  // names the last chipset: after three calls the list has four slots and the index is 3.
  void Add(const ChipsetRecord& record) {
    if (app.menu.g_ChipsetRecords.empty()) app.menu.g_ChipsetRecords.resize(1);
    app.menu.g_ChipsetRecords.push_back(record);
    app.menu.g_ChipsetIndex = static_cast<int16_t>(app.menu.g_ChipsetRecords.size() - 1);
  }
  // True means the program carries on with the chosen menu, false that it ends. A test may call it
  // several times, and the records and log stay in place between calls.
  bool Run() { return app.Goes(Autorun_ini_Run(app.menu, &app.run, app.services, app.main)); }
  testing::AppCopy app;
};

TEST_F(ChipsetSelectionTest, FirstChipsetThatFitsTheBoardIsChosen) {
  // The first chipset fits the system but not the board, the second fits both. The third would fit
  // too, but the walk has stopped by then, so no log line mentions it.
  Add(Chipset("WIN7,WIN10", "K4TR2", "TR2_64.ini"));
  Add(Chipset("WINXP,WIN7", "K4TR2,K4TM6", "TM6_64.ini"));
  Add(Chipset("WIN7", "K4TM6", "never.ini"));
  ASSERT_TRUE(Run());
  EXPECT_EQ(app.run.menu_file, "TM6_64.ini");
  EXPECT_EQ(app.run.chipset, 2);
  for (const char* record :
       {"Total number of supported chipset: 3", "OS WIN7 is supported by  1chipset.",
        "OS WIN7 is supported by  2chipset.", "Bingo! K4TM6 is supported.",
        "Readme file for  2 chipset is not available.", "g_strFinalINI = TM6_64.ini"}) {
    EXPECT_TRUE(app.Logged(record)) << record;
  }
  EXPECT_FALSE(app.Logged("OS WIN7 is supported by  3chipset."));
  EXPECT_EQ(app.fake.windows.modal_forms, std::vector<std::string>{"frmLicence"});
}

TEST_F(ChipsetSelectionTest, OsIsASubstringSearch) {
  // WIN2K is no entry of its own in the list, but it is found inside "WIN2K8", and that is enough.
  app.run.os = "WIN2K";
  Add(Chipset("WIN2K8,WIN2K12", "K4TM6", "server.ini"));
  ASSERT_TRUE(Run());
  EXPECT_EQ(app.run.menu_file, "server.ini");
}

TEST_F(ChipsetSelectionTest, ReadmeOpensWithItsProgram) {
  // The program is looked up by extension in capitals and without the dot, although the file name
  // has ".txt".
  app.fake.shell.associations["TXT"] = "C:\\windows\\notepad.exe";
  Add(Chipset("WIN7", "", "a.ini", "D:\\readme.txt"));
  app.menu.g_ChipsetRecords[1].Reg.resize(2);  // one condition: both texts empty, passes
  ASSERT_TRUE(Run());
  EXPECT_TRUE(app.Logged("Show Readme file for  1 chipset:D:\\readme.txt"));
  ASSERT_EQ(app.fake.shell.started.size(), 1u);
  EXPECT_EQ(app.fake.shell.started[0].parameters, "D:\\readme.txt");
  EXPECT_EQ(app.fake.shell.started[0].owner, 0x1234u);
}

TEST_F(ChipsetSelectionTest, ReadmeFailuresAreLoggedAndTheWalkGoesOn) {
  // Three runs each meet a different failure: no associated program, a failed start, and no place
  // for the probe file. Each still returns true, so the readme never decides whether the menu
  // opens.
  Add(Chipset("WIN7", "K4TM6", "a.ini", "D:\\manual.pdf"));
  ASSERT_TRUE(Run());
  EXPECT_TRUE(app.Logged(
      "Autorun_ini_Run:Can not find a program associated with the file extension: .pdf."));
  app.fake.shell.associations["PDF"] = "C:\\reader.exe";
  // ShellExecute reports failure with values up to 32, so 2 stands for a document that could not
  // be opened.
  app.fake.shell.execute_result = 2;
  ASSERT_TRUE(Run());
  EXPECT_TRUE(app.Logged("Autorun_ini_Run:Document can not be Opened:D:\\manual.pdf"));
  app.fake.system.temp_path = "";  // the probe file cannot be written
  ASSERT_TRUE(Run());
  EXPECT_NE(app.Log().find("\"Autorun_ini_Run-Error_Handler:(76) "), std::string::npos);
  EXPECT_EQ(app.run.menu_file, "a.ini");
}

TEST_F(ChipsetSelectionTest, ModelListThatMissesRejectsWithoutConditions) {
  // The board is known and missing from the list, which rejects the chipset before its condition
  // could count.
  ChipsetRecord record = Chipset("WIN7", "K4TR2", "a.ini");
  record.Reg.resize(2);  // a condition that would hold
  Add(record);
  EXPECT_FALSE(Run());
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  EXPECT_EQ(app.fake.system.started[0].command_line, "explorer.exe D:");
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  EXPECT_TRUE(app.Logged(
      "Autorun_ini_Run:No chipset fits OS WIN7 and board model K4TM6 (chipsets: 1). Opening "
      "Explorer, the program ends."));
}

TEST_F(ChipsetSelectionTest, UnknownModelLetsConditionsDecide) {
  // Without a board model the list is not compared, so K4TR2 is no obstacle and the conditions
  // decide.
  app.run.model_known = false;
  ChipsetRecord record = Chipset("WIN7", "K4TR2", "a.ini");
  record.Reg.resize(2);
  Add(record);
  ASSERT_TRUE(Run());
  EXPECT_EQ(app.run.menu_file, "a.ini");
  EXPECT_TRUE(app.Logged("WARNING!!! No ProductName checking and no registry data checking."));
}

TEST_F(ChipsetSelectionTest, DeclineOrCloseEndsTheProgram) {
  Add(Chipset("WIN7", "K4TM6", "a.ini"));
  app.AnswerAgreement("Decline");
  EXPECT_FALSE(Run());
  // The menu file is chosen before the licence is shown, so it stays set even though the program
  // ends.
  EXPECT_EQ(app.run.menu_file, "a.ini");
  // Closing the window without an answer counts as declining.
  app.fake.windows.on_modal = [](forms::Form& form) { form.Close(); };
  EXPECT_FALSE(Run());
}

TEST_F(ChipsetSelectionTest, MissingLicenceEndsTheProgram) {
  app.fake.files.RemoveFile("D:\\licence.txt");
  Add(Chipset("WIN7", "K4TM6", "a.ini"));
  EXPECT_FALSE(Run());
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(app.fake.message_boxes.shown[0].text, "Failed to open file: D:\\licence.txt");
}

TEST_F(ChipsetSelectionTest, NoChipsetStartsExplorerOnTheDriveAndEnds) {
  // A nested folder shows that only the drive is passed to Explorer, not the program's own path.
  app.fake.system.program_folder = "E:\\cd\\setup";
  EXPECT_FALSE(Run());
  EXPECT_TRUE(app.Logged("Total number of supported chipset: 0"));
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  EXPECT_EQ(app.fake.system.started[0].command_line, "explorer.exe E:");
  EXPECT_EQ(app.fake.system.started[0].mode, platform::WindowMode::kNormalFocus);
  // The licence is not shown when there is no chipset to go on with.
  EXPECT_TRUE(app.fake.windows.modal_forms.empty());
  EXPECT_TRUE(app.Logged(
      "Autorun_ini_Run:No chipset fits OS WIN7 and board model K4TM6 (chipsets: 0). Opening "
      "Explorer, the program ends."));
}

TEST_F(ChipsetSelectionTest, NoChipsetForAnUnknownBoardSaysSo) {
  app.run.model_known = false;  // the registry conditions alone decided
  Add(Chipset("WIN10", "K4TM6", "a.ini"));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(app.Logged(
      "Autorun_ini_Run:No chipset fits OS WIN7 and no board model (chipsets: 1). Opening "
      "Explorer, the program ends."));
}

TEST_F(ChipsetSelectionTest, HeadWithoutKeysCountsAsAnEmptyRecord) {
  // The index points one past the list here. That chipset must be treated as an empty record,
  // which fits no system, rather than read from the list.
  app.menu.g_ChipsetRecords.resize(1);
  app.menu.g_ChipsetIndex = 1;  // the last head had no key line
  EXPECT_FALSE(Run());
  EXPECT_EQ(app.fake.system.started.size(), 1u);
}

}  // namespace
}  // namespace cdmenu
