// The configuration readers on their own: a master or menu file read with
// nothing but files, a log, the registry and the narrow target (no
// application, no window system, no message boxes) ends in one of the
// outcomes, and what it read stays in the records.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/diagnostic_log.h"
#include "common/registry_access.h"
#include "config/master_file.h"
#include "config/menu_file.h"
#include "fakes/fake_registry.h"
#include "fakes/fake_system.h"
#include "menu_fixture.h"

namespace cdmenu {
namespace {

// Outcomes are compared and printed as words, so a failed case says "syntax error" instead of a
// number. The "?" after the switch is for a value outside the enumeration.
const char* Name(ReadOutcome outcome) {
  switch (outcome) {
    case ReadOutcome::kRead:
      return "read";
    case ReadOutcome::kCannotOpen:
      return "cannot open";
    case ReadOutcome::kSyntaxError:
      return "syntax error";
    case ReadOutcome::kNotOurCd:
      return "not our CD";
    case ReadOutcome::kNoFittingDialog:
      return "no fitting dialog";
    case ReadOutcome::kOtherSystem:
      return "other system";
  }
  return "?";
}

// What one reading needs, built anew for each case so that no records carry over. The log takes
// its files from the menu fixture and the registry access wraps the raw registry, so both must be
// declared after these. The constructor body runs last and sets the board model that the
// SupportMBModel lines are compared with.
struct Readers {
  Readers() { menu.reader.target.run.model = "K4TM6"; }
  testing::MenuFile menu{"WIN7", "D:"};  // root D:\ on WIN7
  testing::FakeSystem system;
  DiagnosticLog log{menu.files, system};
  testing::FakeRegistry raw_registry;
  RegistryAccess registry{raw_registry};
};

// The last two numbers differ in meaning: `dialog` is the number of the dialog the reader settled
// on, 0 for none, and `dialogs_read` counts the dialog sections that reached the records.
struct MenuCase {
  const char* content;  // null: no file
  ReadOutcome outcome;
  int16_t dialog;
  int16_t dialogs_read;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << Name(c.outcome); }

class MenuFileOutcomeTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuFileOutcomeTest, EndsAsTheFileSays) {
  Readers r;
  if (GetParam().content) r.menu.files.AddFile("D:\\menu.ini", GetParam().content);
  // The path is given with a doubled backslash and must come back with a single one, even in the
  // case where the file cannot be opened.
  MenuFileRead read =
      ReadMenuFile("D:\\\\menu.ini", r.menu.reader.target, r.menu.files, r.registry, r.log);
  // One side is made a std::string so that the texts are compared and not the addresses of two
  // literals.
  EXPECT_EQ(Name(read.outcome), std::string(Name(GetParam().outcome)));
  EXPECT_EQ(read.dialog, GetParam().dialog);
  EXPECT_EQ(read.path, "D:\\menu.ini");
  // Records read before a failure stay: the syntax error case still has its first dialog.
  EXPECT_EQ(r.menu.records.g_DialogIndex, GetParam().dialogs_read);
  EXPECT_EQ(r.menu.form.caption(), "");  // the readers leave the window's own properties
}

// In the second row [Menu] ends the reading, so [Dialog_2] is never counted. In the third,
// Dialog_1 fits the board but not the system, and the outcome is "other system" with dialog 1,
// although Dialog_2 would fit both. In the fourth no dialog names the board, so none is chosen.
// The last row shows that SupportMBModel may hold a list with commas and that one match is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuFileOutcomeTest,
    ::testing::Values(MenuCase{nullptr, ReadOutcome::kCannotOpen, 0, 0},
                      MenuCase{"[Dialog_1]\r\nSupportOS=WIN7\r\n[Menu]\r\n[Dialog_2]\r\n",
                               ReadOutcome::kSyntaxError, 0, 1},
                      MenuCase{"[Dialog_1]\r\nSupportOS=WINXP\r\nSupportMBModel=K4TM6\r\n"
                               "[Dialog_2]\r\nSupportOS=WIN7\r\nSupportMBModel=K4TM6\r\n",
                               ReadOutcome::kOtherSystem, 1, 2},
                      MenuCase{"[Dialog_1]\r\nSupportOS=WINXP\r\n[Dialog_2]\r\nSupportOS=WIN7\r\n"
                               "SupportMBModel=K4TR2\r\n",
                               ReadOutcome::kNoFittingDialog, 0, 2},
                      MenuCase{"[Dialog_1]\r\nSupportOS=WINXP\r\n[Dialog_2]\r\nSupportOS=WIN7\r\n"
                               "SupportMBModel=K4TR2,K4TM6\r\n[Button_1]\r\nCaption=Go\r\n",
                               ReadOutcome::kRead, 2, 2}));

// Follows one button and one background image from the text to the elements and the records. Only
// back.bmp exists as an image; go.bmp is never added, yet its path is recorded with the root in
// front.
TEST(MenuFileReaderTest, FillsTheTargetsElementsAndRecords) {
  Readers r;
  r.menu.AddImage("back.bmp", 10, 10);
  r.menu.files.AddFile("D:\\menu.ini",
                       "[Dialog_1]\r\nSupportOS=WIN7\r\nSupportMBModel=K4TM6\r\n"
                       "[Button_1]\r\nCaption=Go\r\nPic_Enabled=go.bmp\r\n"
                       "[BKImage]\r\nImageFile=back.bmp\r\n");
  MenuFileRead read =
      ReadMenuFile("D:\\menu.ini", r.menu.reader.target, r.menu.files, r.registry, r.log);
  // An ASSERT, because the lines below look up records that exist only after a complete reading.
  ASSERT_EQ(read.outcome, ReadOutcome::kRead);
  EXPECT_EQ(r.menu.Element("cmdButton", 1).caption(), "Go");
  EXPECT_EQ(r.menu.records.g_ButtonRecords.at(1).Pic_Enabled, "D:\\go.bmp");
  EXPECT_EQ(testing::PicturePath(r.menu.Element("imgBK").picture()), "D:\\back.bmp");
}

// `caption` is the first section head without its brackets, and `chipsets` is the count left in
// the records.
struct MasterCase {
  const char* content;  // null: no file
  ReadOutcome outcome;
  const char* caption;
  int16_t chipsets;
};

void PrintTo(const MasterCase& c, std::ostream* os) { *os << Name(c.outcome); }

class MasterFileOutcomeTest : public ::testing::TestWithParam<MasterCase> {};

TEST_P(MasterFileOutcomeTest, EndsAsTheFileSays) {
  Readers r;
  if (GetParam().content) r.menu.files.AddFile("D:\\autorun_64.ini", GetParam().content);
  // The records belong to the caller and are filled in place, so they can be examined even when
  // the reading ends early.
  ChipsetRecords records;
  MasterFileRead read =
      ReadMasterFile("D:\\autorun_64.ini", "WIN7", "D:\\", records, r.menu.files, r.log);
  EXPECT_EQ(Name(read.outcome), std::string(Name(GetParam().outcome)));
  EXPECT_EQ(read.caption, GetParam().caption);
  EXPECT_EQ(records.g_ChipsetIndex, GetParam().chipsets);
}

// The first section head decides whether the file is accepted at all: with another text there, no
// chipset is read and no caption is returned. Once it fits, the caption stays even if a later
// section is wrong. In the third row [Drivers] stops the reading after one chipset, so [Chipset_2]
// is not counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, MasterFileOutcomeTest,
    ::testing::Values(MasterCase{nullptr, ReadOutcome::kCannotOpen, "", 0},
                      MasterCase{"[Another maker's CD]\r\n[Chipset_1]\r\n", ReadOutcome::kNotOurCd,
                                 "", 0},
                      MasterCase{"[Quentarbix motherboards Setup CD autorun utility ini file]\r\n"
                                 "[Chipset_1]\r\nRUN=a.ini\r\n[Drivers]\r\n[Chipset_2]\r\n",
                                 ReadOutcome::kSyntaxError,
                                 "Quentarbix motherboards Setup CD autorun utility ini file", 1},
                      MasterCase{"[Quentarbix motherboards Setup CD autorun utility ini file]\r\n"
                                 "[Chipset_1]\r\nRUN=a.ini\r\n[Chipset_2]\r\n",
                                 ReadOutcome::kRead,
                                 "Quentarbix motherboards Setup CD autorun utility ini file", 2}));

}  // namespace
}  // namespace cdmenu
