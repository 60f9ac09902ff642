/*
 * Runs small CDs through every known system and a few board models, and checks which window, if
 * any, each combination ends in. The tests write an autorun.ini into a temporary CD, pass its
 * folder with a list of models and a registry to RunMatrix, and look up single rows by system and
 * model. The same matrix is then printed as text and as an HTML page, where the tests search for
 * short pieces. An empty model is the row of the unknown board, which RunMatrix adds to the models
 * it is given.
 */
#include "matrix.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_cd.h"

namespace cdcheck {
namespace {

using testing::TestCd;

// Without a master file: the menu is autorun.ini and the board model comes
// from the registry or the probe. Dialog 2 is shadowed by dialog 1 on every
// system it names; dialog 3 is for one board only.
void AddShadowCd(TestCd& cd) {
  // WIN10 suits dialogs 1 and 2, and the first one wins. Label_1 is for WIN11 alone and Label_2
  // for all three systems, so the number of labels tells the two windows apart. The model is in
  // lower case here, while the matrix reports K4B.
  cd.Add("autorun.ini",
         "[Dialog_1]\nCaption=Seven and ten\nSupportOS=WIN7,WIN10\nRegAndOr=AND\n"
         "[Dialog_2]\nCaption=Ten\nSupportOS=WIN10\nRegAndOr=AND\n"
         "[Dialog_3]\nCaption=Eleven for K4B\nSupportOS=WIN11\nSupportMBModel=k4b\n"
         "[Button_1]\nSupportOS=WIN7,WIN10,WIN11\nVisible=1\nEnabled=1\n"
         "[Label_1]\nSupportOS=WIN11\nCaption=Eleven\nVisible=1\nEnabled=1\n"
         "[Label_2]\nSupportOS=WIN7,WIN10,WIN11\nCaption=All\nVisible=1\nEnabled=1\n");
  // Two bytes, the signature that opens a Windows program, put a file at this path; there is no
  // code in it to run.
  cd.AddBytes("res/SMBiosInfo.exe", "MZ");
}

// Finds the row by exact system and model. The reference points into the matrix, which must
// outlive it. A missing row throws, so a test fails with its name and does not read a wrong row.
const MatrixRow& Row(const Matrix& matrix, const std::string& os, const std::string& model) {
  for (const MatrixRow& row : matrix.rows) {
    if (row.os == os && row.model == model) return row;
  }
  throw std::runtime_error("no row " + os + " " + model);
}

TEST(Matrix, NamesTheBoardsOfTheCdAndAddsTheUnknownBoard) {
  TestCd cd;
  AddShadowCd(cd);
  EXPECT_EQ(BoardModelsOf(cd.folder()), std::vector<std::string>{"K4B"});
  Matrix matrix = RunMatrix(cd.folder(), {"K4A", "K4B"}, Registry());
  // Three rows for each system: K4A, K4B and the unknown board.
  EXPECT_EQ(matrix.rows.size(), KnownOsCodes().size() * 3);
}

TEST(Matrix, RowsShowTheShadowedDialogNeverAndTheBoardDialogForItsBoardOnly) {
  TestCd cd;
  AddShadowCd(cd);
  Matrix matrix = RunMatrix(cd.folder(), {"K4A", "K4B"}, Registry());
  // Goes through all rows and not just the expected ones below, since a shadowed dialog must not
  // turn up on any system or board.
  for (const MatrixRow& row : matrix.rows) {
    EXPECT_NE(row.run.dialog, 2) << row.os << " " << row.Board();
  }
  // On WIN10 Button_1 and Label_2 count, which makes 1 and 1; on WIN11 with K4B Label_1 joins them
  // for 2 labels. Rows that end without a window count no items.
  struct Expected {
    const char* os;
    const char* model;
    const char* outcome;
    int buttons, labels;
  } expected[] = {
      {"WIN10", "K4A", "dialog 1 [Dialog_1]", 1, 1},
      {"WIN10", "", "dialog 1 [Dialog_1]", 1, 1},
      {"WIN11", "K4B", "dialog 3 [Dialog_3]", 1, 2},
      {"WIN11", "K4A", "Explorer", 0, 0},
      {"WIN11", "", "Explorer", 0, 0},
      {"WIN8", "K4B", "NonsupportOSMsg", 0, 0},
      {"WIN8", "K4A", "Explorer", 0, 0},
  };
  for (const Expected& e : expected) {
    const MatrixRow& row = Row(matrix, e.os, e.model);
    EXPECT_EQ(row.Outcome(), e.outcome) << e.os << " " << e.model << ": " << row.run.ending_detail;
    EXPECT_EQ(row.buttons, e.buttons) << e.os << " " << e.model;
    EXPECT_EQ(row.labels, e.labels) << e.os << " " << e.model;
    // Holds for the rows without a window too: the menu file was read before the run ended.
    EXPECT_EQ(row.run.menu_file, "autorun.ini");
  }
  std::ostringstream printed;
  PrintMatrix(printed, matrix);
  // The blanks between system and board are column padding, so another column width in PrintMatrix
  // needs a change here.
  EXPECT_NE(printed.str().find("WIN11      K4B"), std::string::npos) << printed.str();
  std::string page = MatrixPage(matrix, cd.folder(), cd.folder() + "/matrix.html");
  // Rows with the same window are counted once: dialog 1 looks alike on WIN7 and WIN10 for all
  // boards, and dialog 3 on WIN11 with K4B is the second.
  EXPECT_NE(page.find("<h1>2 distinct windows</h1>"), std::string::npos);
  EXPECT_NE(page.find("WIN11 / K4B"), std::string::npos);
}

// Each row tells the detected state of its items against the .reg machine,
// in the text and on the page.
TEST(Matrix, RowsTellTheDetectedStatesOfTheirItems) {
  TestCd cd;
  cd.Add("autorun.ini",
         "[Dialog_1]\nCaption=Menu\nSupportOS=WIN7,WIN10\nSupportMBModel=K4A\n"
         "[Button_1]\nSupportOS=WIN7,WIN10\nVisible=1\nEnabled=1\nActionType=EXE\n"
         "ActionFile=agent.exe\nDetectUninstall=Quentarbix Agent\nDetectVersion=2.0\n"
         "[Button_2]\nSupportOS=WIN10\nVisible=1\nEnabled=1\nActionType=EXE\n"
         "ActionFile=tool.exe\nDetectUninstall=Quentarbix Tool\nDetectVersion=1.0\n");
  Registry machine;
  // The key is called just Agent, so the button finds its program by DisplayName and not by the
  // key. Version 1.5 against the wanted 2.0 gives "older"; the second program has no entry and is
  // "not installed".
  machine.SetString(cdmenu::platform::kHkeyLocalMachine,
                    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Agent", "DisplayName",
                    "Quentarbix Agent");
  machine.SetString(cdmenu::platform::kHkeyLocalMachine,
                    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Agent",
                    "DisplayVersion", "1.5");
  Matrix matrix = RunMatrix(cd.folder(), {"K4A"}, machine);
  EXPECT_EQ(Row(matrix, "WIN10", "K4A").States(), "Button_1=older, Button_2=not installed");
  // A button for other systems stays on the window, greyed, with its state.
  EXPECT_EQ(Row(matrix, "WIN7", "K4A").States(), "Button_1=older, Button_2=not installed");
  EXPECT_EQ(Row(matrix, "WINXP", "K4A").States(), "-") << "no window, no states";
  // With an empty registry the first button changes to "not installed", so its state above came
  // from the machine. The matrix is a temporary here, and the row may be used only within this
  // expression.
  EXPECT_EQ(Row(RunMatrix(cd.folder(), {"K4A"}, Registry()), "WIN10", "K4A").States(),
            "Button_1=not installed, Button_2=not installed");
  std::ostringstream printed;
  PrintMatrix(printed, matrix);
  EXPECT_NE(printed.str().find("  Button_1=older, Button_2=not installed\n"), std::string::npos)
      << printed.str();
  std::string page = MatrixPage(matrix, cd.folder(), cd.folder() + "/matrix.html");
  EXPECT_NE(page.find("<td>WIN7</td><td>K4A</td><td>Button_1=older, Button_2=not installed</td>"),
            std::string::npos);
}

TEST(Matrix, SplitsModelListsAsTheCommandLineGivesThem) {
  // Blanks are trimmed, letters made upper case, and empty and repeated entries dropped, in the
  // order of first appearance. The round brackets keep the comma in the list from splitting the
  // macro's arguments.
  EXPECT_EQ(SplitModels(" k4a, K4B,,k4a ,"), (std::vector<std::string>{"K4A", "K4B"}));
}

}  // namespace
}  // namespace cdcheck
