/*
 * Checks the exact bytes the diagnostic log writes, and when it writes none, against a fake file
 * system and a fake system. The tests set g_bLog before Open, write records, then compare the
 * whole file content, so a stray byte fails them. g_nLogFileNumber is 1 after an opening that
 * worked and 0 after Close or a failed Open.
 */
#include "common/diagnostic_log.h"

#include <gtest/gtest.h>

#include "common/run_error.h"
#include "fakes/fake_files.h"
#include "fakes/fake_system.h"

namespace cdmenu {
namespace {

constexpr char kLogPath[] = "C:\\TEMP\\SETUP.LOG";
// The line break alone (where readers part the runs), the version, the file
// number: each its own record.
const std::string kOpening = std::string("\"\r\n\"\r\n") + "\"autorun.exe version " +
                             CDMENU_VERSION + "\"\r\n\"g_nLogFileNumber= 1\"\r\n";

class DiagnosticLogTest : public ::testing::Test {
 protected:
  DiagnosticLogTest() { files.AddFolder("C:\\TEMP"); }
  testing::FakeFileSystem files;
  testing::FakeSystem system;
  // Declared last: members are built in order, so the fakes it is given exist before it and
  // outlive it.
  DiagnosticLog log{files, system};
};

TEST_F(DiagnosticLogTest, OpeningWritesTheLineBreakTheVersionAndTheFileNumber) {
  log.g_bLog = true;
  log.Open(true);
  EXPECT_EQ(log.g_nLogFileNumber, 1);
  EXPECT_EQ(files.Content(kLogPath), kOpening);
}

TEST_F(DiagnosticLogTest, RecordsAreQuotedAndEndInCrLf) {
  log.g_bLog = true;
  log.Open(true);
  log.WriteLog("a");
  log.WriteLog("");
  // Inner quotes are not doubled and an inner line break stays as it is, so this one record spans
  // two lines.
  log.WriteLog("say \"hi\"\r\nnext");
  EXPECT_EQ(files.Content(kLogPath),
            std::string(kOpening) + "\"a\"\r\n\"\"\r\n\"say \"hi\"\r\nnext\"\r\n");
}

TEST_F(DiagnosticLogTest, AppendKeepsTheOldRunReplaceStartsAfresh) {
  files.AddFile(kLogPath, "\"old\"\r\n");
  log.g_bLog = true;
  log.Open(false);
  EXPECT_EQ(files.Content(kLogPath), std::string("\"old\"\r\n") + kOpening);
  log.Close();
  log.Open(true);
  EXPECT_EQ(files.Content(kLogPath), kOpening);
}

TEST_F(DiagnosticLogTest, NothingIsWrittenWhileOffOrClosed) {
  log.WriteLog("before open");
  EXPECT_FALSE(files.HasFile(kLogPath));
  log.g_bLog = true;
  log.Open(true);
  log.g_bLog = false;
  // The file is open here, but the cleared flag alone drops the record.
  log.WriteLog("TR2_64.ini file checking OK.");
  log.g_bLog = true;
  log.Close();
  EXPECT_EQ(log.g_nLogFileNumber, 0);
  log.WriteLog("after close");
  EXPECT_EQ(files.Content(kLogPath), kOpening);
  EXPECT_EQ(files.open_output_files(), 0);
}

TEST_F(DiagnosticLogTest, UnknownTemporaryFolderIsAnError) {
  system.temp_path = "";
  log.g_bLog = true;
  EXPECT_THROW(log.Open(true), RunError);
  EXPECT_EQ(log.g_nLogFileNumber, 0);
}

TEST_F(DiagnosticLogTest, TemporaryFolderMustFitTheBuffer) {
  // "C:\" is 3 characters and the closing backslash 1, so 3 + 124 + 1 = 128, one too many. The
  // result is then empty, not a shortened path.
  system.temp_path = "C:\\" + std::string(124, 'x') + "\\";  // 128 characters
  EXPECT_EQ(log.GetTempFolder(), "");
  system.temp_path = "C:\\" + std::string(123, 'x') + "\\";  // 127 characters
  EXPECT_EQ(log.GetTempFolder(), system.temp_path);
}

TEST_F(DiagnosticLogTest, UnwritableFileIsAnError) {
  files.AddUnreadableFile(kLogPath);
  log.g_bLog = true;
  EXPECT_THROW(log.Open(false), RunError);
  EXPECT_EQ(log.g_nLogFileNumber, 0);
}

}  // namespace
}  // namespace cdmenu
