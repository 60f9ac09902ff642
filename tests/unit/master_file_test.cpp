/*
 * Checks how the CD's master file is read into chipset records. The fixture sets the drive and
 * system and opens the log; Read then stores a text under kPath and has it read, giving false when
 * the program should end. After that the tests look at the records, the form's caption, the
 * message boxes and the log, all reached through the one AppCopy.
 */
#include "config/master_file.h"

#include <gtest/gtest.h>

#include "app/config_files.h"
#include "app_fixture.h"

namespace cdmenu {
namespace {

constexpr char kPath[] = "D:\\autorun_64.ini";
// Compared with regard to case, as the test with the lower-case header shows. Without its brackets
// it becomes the form's caption.
constexpr char kHeader[] = "[Quentarbix motherboards Setup CD autorun utility ini file]";

class MasterFileTest : public ::testing::Test {
 protected:
  // The root is put in front of README names, and the system decides which tagged lines count, so
  // both must be set before Read.
  MasterFileTest() {
    app.run.app_root = "D:\\";
    app.run.os = "WIN7";
    app.OpenLog();
  }
  // Adding the file again under the same path lets a test choose its content freely.
  bool Read(const std::string& content) {
    app.fake.files.AddFile(kPath, content);
    return app.ReadMaster(kPath);
  }
  testing::AppCopy app;
};

// The first chipset uses CR LF and the second CR alone, so both line ends must work in one file.
// The comment before the header is passed over, the one after RUN is cut off, and a head such as
// [MyChipset2] also opens a chipset.
TEST_F(MasterFileTest, TwoChipsetsFillRecordsOneAndTwo) {
  ASSERT_TRUE(Read("; comment before the header\r\n\r\n" + std::string(kHeader) +
                   "\r\nRUN=ignored.ini\r\n[Chipset_1]\r\nChipset=Alpha\r\nSupportOS=WINXP,WIN7\r\n"
                   "SupportMBModel=K4TR2\r\nRUN=TR2_64.ini ; menu\r\n[MyChipset2]\rChipset=Beta\r"
                   "RUN=B.ini\r"));
  EXPECT_EQ(app.main.form.caption(), "Quentarbix motherboards Setup CD autorun utility ini file");
  // Chipsets count from 1. These two are ASSERTs because the lines below index the list and would
  // read past its end.
  ASSERT_EQ(app.menu.g_ChipsetIndex, 2);
  ASSERT_GE(app.menu.g_ChipsetRecords.size(), 3u);
  const ChipsetRecord& first = app.menu.g_ChipsetRecords[1];
  EXPECT_EQ(first.Chipset, "Alpha");
  EXPECT_EQ(first.SupportOS, "WINXP,WIN7");
  EXPECT_EQ(first.SupportMBModel, "K4TR2");
  EXPECT_EQ(first.RUN, "TR2_64.ini");
  EXPECT_EQ(app.menu.g_ChipsetRecords[2].Chipset, "Beta");
  EXPECT_EQ(app.menu.g_ChipsetRecords[2].RUN, "B.ini");
  EXPECT_TRUE(app.menu.g_ChipsetRecords[0].RUN.empty());  // key lines before a head are ignored
  // Values are logged as stored: the RUN line appears without its trailing comment.
  for (const char* record :
       {"Read ini file:D:\\autorun_64.ini", "FileNumber= 2",
        "First line:[Quentarbix motherboards Setup CD autorun utility ini file]",
        "New chipset:[Chipset_1]", "Chipset=Alpha", "SupportOS=WINXP,WIN7", "RUN=TR2_64.ini",
        "New chipset:[MyChipset2]"}) {
    EXPECT_TRUE(app.Logged(record)) << record;
  }
}

// The header with -DEBUG is accepted too, and its text is then written to the log as well.
TEST_F(MasterFileTest, DebugHeaderIsLogged) {
  ASSERT_TRUE(Read("[Quentarbix motherboards Setup CD autorun utility ini file-DEBUG]\r\n"));
  EXPECT_EQ(app.main.form.caption(),
            "Quentarbix motherboards Setup CD autorun utility ini file-DEBUG");
  EXPECT_TRUE(app.Logged("Quentarbix motherboards Setup CD autorun utility ini file-DEBUG"));
}

// Another header means another kind of disc: the run ends quietly, with a log entry and no box.
TEST_F(MasterFileTest, WrongHeaderEndsWithoutAMessage) {
  EXPECT_FALSE(Read("[quentarbix motherboards setup cd autorun utility ini file]\r\n"));
  EXPECT_TRUE(app.Logged("This is not a Quentarbix MB."));
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
  EXPECT_NE(app.Log().find("EndProgram:CloseHandle("), std::string::npos);
}

// The good chipset before [Models] does not save the file: one unknown section ends the reading.
// The box's title is the header text already read.
TEST_F(MasterFileTest, UnknownSectionIsASyntaxError) {
  EXPECT_FALSE(Read(std::string(kHeader) + "\r\n[Chipset_1]\r\nRUN=a.ini\r\n[Models]\r\n"));
  ASSERT_EQ(app.fake.message_boxes.shown.size(), 1u);
  const auto& box = app.fake.message_boxes.shown[0];
  EXPECT_EQ(box.text, "Syntax error(s) in D:\\autorun_64.ini");
  EXPECT_EQ(box.style, platform::kMbCritical);
  EXPECT_EQ(box.title, "Quentarbix motherboards Setup CD autorun utility ini file");
  EXPECT_TRUE(app.Logged("Syntax error(s) in D:\\autorun_64.ini"));
}

// On WIN10 the first chipset drops the WIN7 line and keeps readme10.txt without its tag. The
// second has no line for this system and stays empty, with no root put in front.
TEST_F(MasterFileTest, ReadmeTagsAndRoot) {
  app.run.os = "WIN10";
  ASSERT_TRUE(Read(std::string(kHeader) +
                   "\r\n[Chipset_1]\r\nREADME=[WIN7]readme7.txt\r\nREADME=[WIN10]readme10.txt\r\n"
                   "[Chipset_2]\r\nREADME=[WINXP]xp.txt\r\n[Chipset_3]\r\nREADME=plain.txt\r\n"
                   "README=[WIN7]seven.txt\r\n"));
  EXPECT_EQ(app.menu.g_ChipsetRecords[1].README, "D:\\readme10.txt");
  EXPECT_EQ(app.menu.g_ChipsetRecords[2].README, "");
  EXPECT_EQ(app.menu.g_ChipsetRecords[3].README, "D:\\plain.txt");  // the WIN7 line is dropped
}

// RegAndOr moves on to the next condition even when its tag is for another system. The first
// RegKey goes to entry 0, AND opens entry 1, and [WINXP]OR opens entry 2 on WIN7 with its RegAndOr
// left empty. Skipping the count there would write DEV_1533 over VEN_8086.
TEST_F(MasterFileTest, ConditionKeysAreLoggedAndCountedByRegAndOr) {
  ASSERT_TRUE(Read(std::string(kHeader) +
                   "\r\n[Chipset_1]\r\nRegKey=SYSTEM\\Early\r\nRegAndOr=AND\r\n"
                   "RegKey=SYSTEM\\CurrentControlSet\\Enum\\PCI\r\nRegSubkey=VEN_8086\r\n"
                   "RegAndOr=[WINXP]OR\r\nRegSubkey=DEV_1533\r\nRegPass=maybe\r\n[Chipset_2]\r\n"
                   "RegSubkey=first\r\n"));
  const auto& reg = app.menu.g_ChipsetRecords[1].Reg;
  ASSERT_EQ(reg.size(), 3u);
  EXPECT_EQ(reg[0].RegKey, "SYSTEM\\Early");
  EXPECT_EQ(reg[1].RegAndOr, "AND");
  EXPECT_EQ(reg[1].RegSubkey, "VEN_8086");
  EXPECT_EQ(reg[2].RegAndOr, "");  // tag for another system: counted, not stored
  EXPECT_EQ(reg[2].RegSubkey, "DEV_1533");
  // "maybe" is not a value that means true, so the flag stays off.
  EXPECT_FALSE(reg[2].RegPass);
  EXPECT_EQ(app.menu.g_ChipsetRecords[2].Reg[0].RegSubkey, "first");  // counter reset
  EXPECT_TRUE(app.Logged("RegAndOr=[WINXP]OR"));
  EXPECT_TRUE(app.Logged("RegPass=maybe"));
  EXPECT_TRUE(app.Logged("RegKey=SYSTEM\\CurrentControlSet\\Enum\\PCI"));
}

// A file that fails to open or to read (a scratched disc) ends the program
// with a message naming it.
TEST_F(MasterFileTest, FileThatCannotBeReadIsNamedAndEnds) {
  const std::string content = std::string(kHeader) + "\r\n[Chipset_1]\r\nRUN=a.ini\r\n";
  // Both ways to fail must look the same to the user. A new AppCopy per round keeps the first
  // round's box and log out of the second.
  for (bool opens : {false, true}) {
    SCOPED_TRACE(opens ? "read error" : "open fails");
    testing::AppCopy copy;
    // The header has not been taken over when the reading fails, so the box carries the title set
    // here.
    copy.run.title = "Setup CD";
    copy.OpenLog();
    if (opens) {
      // The content is a valid file, so the failure can come from the read error alone.
      copy.fake.files.AddFileWithReadError(kPath, content);
    } else {
      copy.fake.files.AddUnreadableFile(kPath);
    }
    EXPECT_FALSE(copy.ReadMaster(kPath));
    ASSERT_EQ(copy.fake.message_boxes.shown.size(), 1u);
    EXPECT_EQ(copy.fake.message_boxes.shown[0].text,
              "Can not read D:\\autorun_64.ini from the CD.");
    EXPECT_EQ(copy.fake.message_boxes.shown[0].style, platform::kMbCritical);
    EXPECT_EQ(copy.fake.message_boxes.shown[0].title, "Setup CD");
    EXPECT_TRUE(
        copy.Logged("Autorun_ini_Read-Error_Handler:Can not read Setup CD configuration file, "
                    "D:\\autorun_64.ini."));
    // Even in the round whose content names a chipset, none is counted.
    EXPECT_EQ(copy.menu.g_ChipsetIndex, 0);
  }
}

}  // namespace
}  // namespace cdmenu
