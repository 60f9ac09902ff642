// The reach of menus from the engine's matrix, and the registry in which
// every condition's subkey exists.
#include "lint_menus.h"

#include <gtest/gtest.h>

#include "lint_test_cd.h"

namespace cdcheck {
namespace {

using test::TempCd;

// Reads both files from the CD at each call, so a test that rewrites the menu gets the new text.
// The flag is true for the master file only.
std::vector<ConfigFile> Scan(const TempCd& cd) {
  return {ScanConfigFile("autorun_64.ini", cd.Read("autorun_64.ini"), true),
          ScanConfigFile("menu_64.ini", cd.Read("menu_64.ini"), false)};
}

class MatrixReach : public testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, bytes] : test::CleanCdFiles()) cd_.Write(name, bytes);
  }
  // Runs the matrix anew for each call, over the board models the CD itself names. If no row
  // reached the menu, the map lookup yields a fresh MenuReach.
  MenuReach ReachWith(const Registry& registry) {
    CdFolder folder(cd_.root());
    std::map<std::string, MenuReach> reach;
    AddMatrixReach(folder, Scan(cd_), RunMatrix(cd_.root(), BoardModelsOf(cd_.root()), registry),
                   &reach);
    return reach["menu_64.ini"];
  }
  TempCd cd_;
};

TEST_F(MatrixReach, TakesTheDialogElementsAndPlacesTheProgramChose) {
  MenuReach reach = ReachWith(Registry());
  EXPECT_TRUE(reach.read);
  EXPECT_EQ(reach.dialogs, std::set<int>{1});
  std::set<ElementId> shown = {{"Button", 1}, {"Button", 2},  {"Button", 3},  {"Button", 4},
                               {"Label", 1},  {"Picture", 1}, {"Checkbox", 1}};
  EXPECT_EQ(reach.shown, shown);
  ASSERT_FALSE(reach.placed.empty());
  const PlacedElement& first = reach.placed.front();
  EXPECT_EQ(first.element, ElementId("Button", 1));
  EXPECT_EQ(first.left, 2880);
  EXPECT_EQ(first.top, 780);
  // Places are kept in twips, so the window frame, given in pixels, is multiplied by 15 before it
  // is taken off the dialog's size.
  EXPECT_EQ(first.client_width, 8520 - kFrameWidthPixels * 15);
  EXPECT_EQ(first.client_height, 6480 - kFrameHeightPixels * 15);
}

TEST_F(MatrixReach, ADialogOfRegistryConditionsOnlyIsReachedWhenTheirSubkeysExist) {
  std::string menu = cd_.Read("menu_64.ini");
  // The 22 characters are "SupportMBModel=K4TM6" (20) and its line end (2). If the clean menu lost
  // this line, find would return npos and erase would throw.
  menu.erase(menu.find("SupportMBModel=K4TM6\r\n"), 22);
  cd_.Write("menu_64.ini", menu);
  EXPECT_TRUE(ReachWith(Registry()).dialogs.empty());
  // The empty registry reached no dialog, so it is the subkeys added here that let the program
  // choose dialog 1.
  EXPECT_EQ(ReachWith(RegistryWithEveryCondition(Scan(cd_))).dialogs, std::set<int>{1});
}

TEST(RegistryWithEveryCondition, HoldsEachSearchedSubkeyUnderItsKeyAndHive) {
  // The three conditions differ in their hive: the first names none and falls to
  // HKEY_LOCAL_MACHINE, the second gives the number of HKEY_CURRENT_USER in &H notation, and the
  // third writes a name where a number is wanted, so its subkey is not added.
  ConfigFile file = ScanConfigFile("m.ini",
                                   "[Dialog_1]\r\nRegAndOr=OR\r\nRegKey=SYSTEM\\PCI\r\n"
                                   "RegSubkey=VEN_1\r\nRegAndOr=AND\r\nRegHkey=&H80000001\r\n"
                                   "RegKey=Software\\X\r\nRegSubkey=Y\r\nRegAndOr=AND\r\n"
                                   "RegHkey=HKLM\r\nRegKey=A\r\nRegSubkey=B\r\n",
                                   false);
  Registry image = RegistryWithEveryCondition({file});
  EXPECT_TRUE(image.HasKey(cdmenu::platform::kHkeyLocalMachine, "SYSTEM\\PCI\\VEN_1"));
  EXPECT_TRUE(image.HasKey(cdmenu::platform::kHkeyCurrentUser, "Software\\X\\Y"));
  EXPECT_FALSE(image.HasKey(cdmenu::platform::kHkeyLocalMachine, "A\\B"));  // no hive
}

}  // namespace
}  // namespace cdcheck
