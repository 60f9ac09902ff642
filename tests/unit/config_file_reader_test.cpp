#include "config/config_file_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes/fake_files.h"
#include "fakes/fake_system.h"

namespace cdmenu {
namespace {

constexpr char kLogPath[] = "C:\\TEMP\\SETUP.LOG";
// What a freshly opened log already holds. Tests that compare the whole log need it in front, and
// its number 1 is why the first ini file opened is number 2.
const std::string kOpening = std::string("\"") + kLogFirstRecord + "\"\r\n\"" + kLogVersionRecord +
                             "\"\r\n\"g_nLogFileNumber= 1\"\r\n";
constexpr char kRoot[] = "D:\\";

// Builds the expected log: each message in quotes and ended by CR LF, in the order given.
std::string Records(const std::vector<std::string>& messages) {
  std::string text = kOpening;
  for (const std::string& m : messages) text += "\"" + m + "\"\r\n";
  return text;
}

class ConfigFileReaderTest : public ::testing::Test {
 protected:
  // The folders are added before the log is opened, since its file lies in C:\TEMP.
  ConfigFileReaderTest() {
    files.AddFolder("C:\\TEMP");
    files.AddFolder(kRoot);
    log.g_bLog = true;
    log.Open(true);
  }
  // Shared by tests that care about content only: it stores the text as menu.ini, opens it and
  // collects lines until Next returns false. EXPECT_TRUE is used because ASSERT_TRUE cannot stand
  // in a function that returns a value.
  std::vector<std::string> ReadAll(const std::string& content) {
    files.AddFile("D:\\menu.ini", content);
    EXPECT_TRUE(reader.Open("D:\\menu.ini"));
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(&line)) lines.push_back(line);
    return lines;
  }
  std::string Log() const { return files.Content(kLogPath); }

  // The order matters: the log is built from the files and the system, and the reader from the
  // files and the log, so each must be declared after what it uses.
  testing::FakeFileSystem files;
  testing::FakeSystem system;
  DiagnosticLog log{files, system};
  ConfigFileReader reader{files, log, kRoot};
};

// Only the first doubled backslash is reduced: the one after "D:" becomes single, the one after
// "CD" stays, and the log shows the path as changed.
TEST_F(ConfigFileReaderTest, OpenFixesTheFirstDoubledBackslashAndLogs) {
  files.AddFile("D:\\CD\\\\sub\\TR2_64.ini", "");
  ASSERT_TRUE(reader.Open("D:\\\\CD\\\\sub\\TR2_64.ini"));
  EXPECT_EQ(reader.path(), "D:\\CD\\\\sub\\TR2_64.ini");
  EXPECT_EQ(reader.file_number(), 2);
  EXPECT_EQ(Log(), Records({"Read ini file:D:\\CD\\\\sub\\TR2_64.ini", "FileNumber= 2"}));
}

TEST_F(ConfigFileReaderTest, FileNumberIsOneWithoutAnOpenLog) {
  log.Close();
  files.AddFile("D:\\a.ini", "");
  ASSERT_TRUE(reader.Open("D:\\a.ini"));
  EXPECT_EQ(reader.file_number(), 1);
}

TEST_F(ConfigFileReaderTest, OpenFailuresSayWhy) {
  files.AddUnreadableFile("D:\\locked.ini");
  struct {
    const char* path;
    platform::OpenResult result;
  } cases[] = {{"D:\\missing.ini", platform::OpenResult::kNotFound},
               {"D:\\Nowhere\\a.ini", platform::OpenResult::kFailed},
               {"D:\\locked.ini", platform::OpenResult::kFailed}};
  for (const auto& c : cases) {
    // Set to the value a failing open must not leave, so a result that was never written is
    // noticed.
    platform::OpenResult result = platform::OpenResult::kOk;
    EXPECT_FALSE(reader.Open(c.path, &result)) << c.path;
    EXPECT_EQ(result, c.result) << c.path;
    EXPECT_FALSE(reader.is_open());
    std::string line = "unchanged";
    EXPECT_FALSE(reader.Next(&line));
    EXPECT_EQ(line, "unchanged");
  }
  // A failed open is logged too and takes a file number just like a successful one.
  EXPECT_NE(Log().find("\"Read ini file:D:\\missing.ini\"\r\n\"FileNumber= 2\"\r\n"),
            std::string::npos);
}

// "Icon=" is dropped because nothing follows the equals sign, but "Caption=;note" is kept as
// "Caption=": the comment is cut only after that check. The lone CR after "Drivers" ends a line,
// and "Last=1" counts without any line end.
TEST_F(ConfigFileReaderTest, NextYieldsUsableLinesInOrderThenCloses) {
  std::vector<std::string> lines = ReadAll(
      "; CD menu\r\n"
      "\r\n"
      "   \r\n"
      "[Dialog_1] ; main\r\n"
      "Caption=Drivers\r"
      "Icon=\r\n"
      "Width=5000 ; twips\r\n"
      "  Height = 300  \r\n"
      "Caption=;note\r\n"
      "Last=1");
  EXPECT_EQ(lines, (std::vector<std::string>{"[Dialog_1]", "Caption=Drivers", "Width=5000",
                                             "Height = 300", "Caption=", "Last=1"}));
  EXPECT_FALSE(reader.is_open());
}

TEST_F(ConfigFileReaderTest, LfOnlyFileIsOneLine) {
  EXPECT_EQ(ReadAll("[Dialog_1]\nCaption=A\n"),
            (std::vector<std::string>{"[Dialog_1]\nCaption=A\n"}));
}

// UTF-16 text, as an editor saves "Unicode": byte order mark, two bytes a letter.
std::string Utf16(const std::string& text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  // Pairs each letter with a zero byte, before it for big endian and after it for little endian.
  // This is right for ASCII text only.
  for (char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

TEST_F(ConfigFileReaderTest, Utf16FileIsNamedInTheLog) {
  const std::string warning =
      "!!!WARNING!!!D:\\menu.ini is UTF-16 text: the program reads ANSI text only; save the "
      "file as ANSI.";
  for (bool big_endian : {false, true}) {
    files.AddFile("D:\\menu.ini", Utf16("[Dialog_1]\r\nCaption=A\r\n", big_endian));
    ASSERT_TRUE(reader.Open("D:\\menu.ini"));
    EXPECT_NE(Log().find("\"" + warning + "\"\r\n"), std::string::npos) << big_endian;
    reader.Close();
  }
  // ANSI text, even one whose first letter is a "y" with diaeresis (FF), is not.
  const size_t before = Log().size();
  ReadAll("\xFFrst=1\r\n[Dialog_1]\r\n");
  // The search starts at the old end of the log, because the warnings from the loop above are
  // still in it.
  EXPECT_EQ(Log().find("UTF-16", before), std::string::npos);
}

// RUN and README values are looked up as files, Chipset is not. The README value is found missing
// and logged with its tag but without its comment.
TEST_F(ConfigFileReaderTest, FileTestOfEachLineWhileLogging) {
  files.AddFile("D:\\TR2_64.ini", "");
  ReadAll("[Chipset_1]\r\nRUN=TR2_64.ini\r\nREADME=[WIN7]gone.txt ; readme\r\nChipset=X\r\n");
  EXPECT_EQ(Log(), Records({"Read ini file:D:\\menu.ini", "FileNumber= 2",
                            "RUN=TR2_64.ini file checking OK.",
                            "!!!WARNING!!!README=[WIN7]gone.txt file checking ERROR."}));
}

TEST_F(ConfigFileReaderTest, AFileNamedByManyLinesIsOpenedOncePerReading) {
  files.AddFile("D:\\res\\btn.png", "");
  const std::string menu =
      "[Button_1]\r\nPic_Enabled=res\\btn.png\r\nPic_MouseOver=res\\gone.png\r\n"
      "[Button_2]\r\nPic_Enabled=res\\btn.png\r\nPic_MouseOver=res\\gone.png\r\n";
  ReadAll(menu);
  EXPECT_EQ(Log(), Records({"Read ini file:D:\\menu.ini", "FileNumber= 2",
                            "Pic_Enabled=res\\btn.png file checking OK.",
                            "!!!WARNING!!!Pic_MouseOver=res\\gone.png file checking ERROR.",
                            "Pic_Enabled=res\\btn.png file checking OK.",
                            "!!!WARNING!!!Pic_MouseOver=res\\gone.png file checking ERROR."}));
  EXPECT_EQ(files.test_opens["D:\\res\\btn.png"], 1);
  EXPECT_EQ(files.test_opens["D:\\res\\gone.png"], 1);
  // The next reading tests again: the file may have come since.
  files.AddFile("D:\\res\\gone.png", "");
  ReadAll(menu);
  EXPECT_EQ(files.test_opens["D:\\res\\gone.png"], 2);
  EXPECT_NE(Log().find("\"Pic_MouseOver=res\\gone.png file checking OK.\""), std::string::npos);
}

TEST_F(ConfigFileReaderTest, LoggedLinesComeBeforeTheirFileTest) {
  reader.set_log_lines(true);
  ReadAll("[Button_1]\r\nActionFile=nothere.exe\r\n");
  EXPECT_EQ(Log(), Records({"Read ini file:D:\\menu.ini", "FileNumber= 2", "[Button_1]",
                            "ActionFile=nothere.exe",
                            "!!!WARNING!!!ActionFile=nothere.exe file checking ERROR."}));
}

// "B=2" is still unread when the reader is closed, so the false result comes from Close and not
// from the end of the file.
TEST_F(ConfigFileReaderTest, CloseEndsTheReading) {
  files.AddFile("D:\\a.ini", "A=1\r\nB=2\r\n");
  ASSERT_TRUE(reader.Open("D:\\a.ini"));
  std::string line;
  ASSERT_TRUE(reader.Next(&line));
  reader.Close();
  EXPECT_FALSE(reader.Next(&line));
  EXPECT_EQ(line, "A=1");
}

}  // namespace
}  // namespace cdmenu
