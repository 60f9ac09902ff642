// Configuration files with more sections of a kind than the 16-bit counts
// hold: reading ends, the log says why, and the last countable section
// still works.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "config/master_file.h"

namespace cdmenu {
namespace {

using testing::AppCopy;

// The box speaks of the Windows edition even when a count overflowed; the real cause stands in the
// log alone.
constexpr char kError[] =
    "Error!!\r\nPlease double check if you select the Correct Windows Edition";

// `count` sections "[<kind>_<n>]" each with a Caption naming its number.
std::string Sections(const std::string& kind, int count) {
  std::string text;
  // An estimate that spares repeated growth, not a limit: a section such as Label_32768 takes 36
  // bytes, and the string then simply grows.
  text.reserve(static_cast<size_t>(count) * 32);
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    text += "[" + kind + "_" + number + "]\r\nCaption=" + kind + " " + number + "\r\n";
  }
  return text;
}

// The kind serves both as the section head and as the start of the caption. The count leaves out
// whatever sections kAnyMenu brings along.
struct LimitCase {
  const char* kind;
  int count;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.kind << " x " << c.count; }

class MenuSectionLimitTest : public ::testing::TestWithParam<LimitCase> {
 protected:
  MenuSectionLimitTest() {
    // Flags of 1 switch the log on, which the Logged checks depend on. Flags and menu file must be
    // in place before a test calls Load.
    copy.SetFlags("1");
    copy.fake.files.AddFile("D:\\autorun.ini", std::string(testing::kAnyMenu) +
                                                   Sections(GetParam().kind, GetParam().count));
  }
  AppCopy copy;
};

using MenuWithinTheLimitTest = MenuSectionLimitTest;

// The suite name is an alias of the shared fixture, so that the counts that load and those that
// fail can be instantiated separately.
TEST_P(MenuWithinTheLimitTest, ShowsTheMenuWithEveryElement) {
  ASSERT_TRUE(copy.Load());
  const std::string kind = GetParam().kind;
  // The control with the highest index must carry the last section's caption, which shows that
  // index and text stayed in step up to 32767.
  const std::string last = kind + " " + std::to_string(GetParam().count);
  EXPECT_TRUE(copy.fake.message_boxes.shown.empty());
  if (kind == "Label") {
    EXPECT_EQ(copy.menu.g_TextIndex, GetParam().count);
    ASSERT_NE(copy.main.form.Find("lblText", GetParam().count), nullptr);
    EXPECT_EQ(copy.main.form.Find("lblText", GetParam().count)->caption(), last);
  } else {
    EXPECT_EQ(copy.menu.g_ButtonIndex, GetParam().count);
    ASSERT_NE(copy.main.form.Find("cmdButton", GetParam().count), nullptr);
    EXPECT_EQ(copy.main.form.Find("cmdButton", GetParam().count)->caption(), last);
  }
  EXPECT_TRUE(copy.Logged("After Ini_Read(D:\\autorun.ini)"));
}

INSTANTIATE_TEST_SUITE_P(Counts, MenuWithinTheLimitTest,
                         ::testing::Values(LimitCase{"Label", 32767}, LimitCase{"Button", 32767}));

using MenuPastTheLimitTest = MenuSectionLimitTest;

TEST_P(MenuPastTheLimitTest, EndsWithTheOverflowErrorAtTheFirstHeadTooMany) {
  EXPECT_FALSE(copy.Load());
  const std::string kind = GetParam().kind;
  // Error 6 is the overflow error; the record also names the kind and the file.
  EXPECT_TRUE(copy.Logged("Form_Load-Err_handler: 6->Overflow: more than 32767 " + kind +
                          " sections in D:\\autorun.ini"));
  ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(copy.fake.message_boxes.shown[0].text, kError);
  // Reading stopped at the head that overflowed: the next line was never read
  // (the menu's own dialog comes first).
  const std::string too_many = kind == "Dialog" ? "32767" : "32768";
  // For dialogs, the one in kAnyMenu counts as the first, so the generated number 32767 is the
  // 32768th. Labels and buttons start from none, so there the numbers agree.
  EXPECT_TRUE(copy.Logged("[" + kind + "_" + too_many + "]"));
  EXPECT_FALSE(copy.Logged("Caption=" + kind + " " + too_many));
  EXPECT_FALSE(copy.Logged("After Ini_Read(D:\\autorun.ini)"));
  if (kind == "Label") {
    // The count stays at its last good value instead of wrapping to a negative one.
    EXPECT_EQ(copy.menu.g_TextIndex, 32767);
    EXPECT_EQ(copy.main.form.Find("lblText", 32767)->caption(), "Label 32767");
  }
  if (kind == "Dialog") {
    EXPECT_EQ(copy.menu.g_DialogIndex, 32767);
  }
}

// 200000 goes well past what 16 bits can tell apart: wrapped, it would come out as 200000 - 3 *
// 65536 = 3392 and look like a valid count.
INSTANTIATE_TEST_SUITE_P(Counts, MenuPastTheLimitTest,
                         ::testing::Values(LimitCase{"Label", 32768}, LimitCase{"Label", 200000},
                                           LimitCase{"Button", 32768}, LimitCase{"Dialog", 32768}));

// A master file of `count` chipsets for another system, then one for every
// system that would fit the board.
std::string MasterFile(int count) {
  std::string text = std::string(kMasterFileHeader) + "\r\n";
  text.reserve(static_cast<size_t>(count) * 48);
  for (int n = 1; n <= count; ++n) {
    text += "[Chipset_" + std::to_string(n) + "]\r\nSupportOS=WIN98\r\nRUN=none.ini\r\n";
  }
  // This section alone fits the fixture's system WIN7 and board K4TR2; the ones before it are
  // ruled out by WIN98.
  return text +
         "[Chipset_Last]\r\nSupportOS=WIN7,WIN10\r\nSupportMBModel=K4TR2\r\nRUN=last.ini\r\n";
}

TEST(MasterSectionLimitTest, LastCountableChipsetIsStillChosen) {
  AppCopy copy;
  copy.SetFlags("1");
  // 32766 sections that do not fit and the closing one make exactly 32767.
  copy.fake.files.AddFile("D:\\autorun_64.ini", MasterFile(32766));
  copy.fake.files.AddFile("D:\\licence.txt", "terms\r\n");
  copy.fake.files.AddFile("D:\\last.ini", testing::kAnyMenu);
  // Choosing a chipset leads to the agreement, so its answer must be ready before Load.
  copy.AnswerAgreement("Accept");
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.menu.g_ChipsetIndex, 32767);
  EXPECT_EQ(copy.facts().menu_file, "last.ini");
}

TEST(MasterSectionLimitTest, NoneOfTheMostChipsetsFitsEndsThroughExplorer) {
  AppCopy copy;
  copy.SetFlags("1");
  // One more than in the test above, which makes the fitting section number 32768.
  copy.fake.files.AddFile("D:\\autorun_64.ini", MasterFile(32767));
  EXPECT_FALSE(copy.Load());
  // Unlike in the menu file, an overflow here is logged and the run goes on to choose among the
  // chipsets already read. It ends because none of them fits, without a message box.
  EXPECT_TRUE(
      copy.Logged("Autorun_ini_Read-Error_Handler:(6) Overflow: more than 32767 "
                  "Chipset sections"));
  EXPECT_EQ(copy.menu.g_ChipsetIndex, 32767);
  // the chipset past the limit is not read: it neither fits nor overwrites the last one
  EXPECT_EQ(copy.menu.g_ChipsetRecords[32767].SupportOS, "WIN98");
  EXPECT_FALSE(copy.Logged("RUN=last.ini"));
  EXPECT_TRUE(
      copy.Logged("Autorun_ini_Run:No chipset fits OS WIN7 and board model K4TR2 "
                  "(chipsets: 32767). Opening Explorer, the program ends."));
  ASSERT_EQ(copy.fake.system.started.size(), 1u);
  EXPECT_EQ(copy.fake.system.started[0].command_line, "explorer.exe D:");
  EXPECT_TRUE(copy.fake.message_boxes.shown.empty());
}

}  // namespace
}  // namespace cdmenu
