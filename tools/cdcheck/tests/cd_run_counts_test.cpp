// Files with more sections than the program counts (32,767 of a kind): the
// run ends as the program does, names the section the program takes, and
// holds no more than the program keeps of such a file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cd_run.h"
#include "test_cd.h"

namespace cdcheck {
namespace {

using testing::kMasterHeader;
using testing::TestCd;

constexpr int kPastTheCount = 40000;

CdRun RunOn(const TestCd& cd) {
  RunOptions options;
  options.os_code = "WIN7";
  options.model = "K4A";
  return RunCd(cd.folder(), options, Registry());
}

// A master file of kPastTheCount chipsets of which only number `fits` is for
// WIN7.
std::string Chipsets(int fits) {
  std::string text = kMasterHeader;
  for (int n = 1; n <= kPastTheCount; ++n) {
    text += "[Chipset_" + std::to_string(n) + "]\nSupportOS=" + (n == fits ? "WIN7" : "WIN98") +
            "\nSupportMBModel=K4A\nRUN=menu.ini\n";
  }
  return text;
}

struct ChipsetCase {
  const char* name;
  int fits;
  Ending ending;
  int chipset;
  const char* section;
};

void PrintTo(const ChipsetCase& c, std::ostream* os) { *os << c.name; }

class PastTheChipsetCount : public ::testing::TestWithParam<ChipsetCase> {};

TEST_P(PastTheChipsetCount, NamesTheChipsetTheProgramTakes) {
  const ChipsetCase& c = GetParam();
  TestCd cd;
  cd.Add("autorun_64.ini", Chipsets(c.fits));
  cd.Add("licence.txt", "Terms\n");
  cd.Add("menu.ini", "[Dialog_1]\nSupportOS=WIN7\nSupportMBModel=K4A\n");
  CdRun run = RunOn(cd);
  EXPECT_EQ(run.ending, c.ending) << run.ending_detail;
  EXPECT_EQ(run.chipset, c.chipset);
  EXPECT_EQ(run.chipset_section, c.section);
}

INSTANTIATE_TEST_SUITE_P(
    Chipsets, PastTheChipsetCount,
    ::testing::Values(
        ChipsetCase{"last_counted_fits", 32767, Ending::kMenu, 32767, "Chipset_32767"},
        // The program skips every chipset past the count: none fits.
        ChipsetCase{"last_of_the_file_fits", kPastTheCount, Ending::kNotSupportedBoard, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu file of more dialogs than the program counts ends the start-up with
// the overflow error, as the program does, and the run keeps one entry per
// counted dialog.
TEST(PastTheDialogCount, EndsWithTheOverflowAsTheProgramDoes) {
  TestCd cd;
  cd.Add("autorun_64.ini", std::string(kMasterHeader) +
                               "[Chipset_1]\nSupportOS=WIN7\nSupportMBModel=K4A\nRUN=menu.ini\n");
  cd.Add("licence.txt", "Terms\n");
  std::string menu;
  for (int n = 1; n <= kPastTheCount; ++n) {
    menu += "[Dialog_" + std::to_string(n) +
            "]\nSupportOS=" + (n == kPastTheCount ? "WIN7" : "WIN98") + "\nSupportMBModel=K4A\n";
  }
  cd.Add("menu.ini", menu);
  CdRun run = RunOn(cd);
  EXPECT_EQ(run.ending, Ending::kError);
  EXPECT_NE(run.ending_detail.find("Overflow: more than 32767 Dialog sections"), std::string::npos)
      << run.ending_detail;
  EXPECT_EQ(run.dialogs.size(), 32767u);
  EXPECT_EQ(run.dialog, 0);
}

}  // namespace
}  // namespace cdcheck
