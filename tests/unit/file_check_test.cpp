/*
 * Holds FileCheck to its three answers: 1 for a file that opens, -1 for one missing from an
 * existing folder, and 0 for a text that is not tested or a path that settles neither. The cases
 * run against one small CD that the fixture builds anew for each test. Line mode takes menu lines
 * relative to the root, path mode takes full paths.
 */
#include "common/file_check.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "fakes/fake_files.h"

namespace cdmenu {
namespace {

// The ending backslash is needed, because file names are appended directly.
constexpr char kRoot[] = "D:\\CD\\";

class FileCheckFixture {
 protected:
  FileCheckFixture() {
    files.AddFile("D:\\CD\\TR2_64.ini", "[Dialog_1]\r\n");
    files.AddFile("D:\\CD\\res\\a.bmp", "BM");
    // The brackets stand in reverse order, so they enclose no tag that could be removed.
    files.AddFile("D:\\CD\\]v[.ini", "");
    // This file and the folder below exist but do not open as files. Both must give 0, since -1
    // would call them missing.
    files.AddUnreadableFile("D:\\CD\\locked.ini");
    files.AddFolder("D:\\CD\\dir.ini");
  }
  testing::FakeFileSystem files;
};

struct CheckCase {
  const char* text;
  int mode;
  int16_t expected;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const CheckCase& c, std::ostream* os) { *os << (c.text ? c.text : "(none)"); }

class FileCheckTest : public FileCheckFixture, public ::testing::TestWithParam<CheckCase> {};

TEST_P(FileCheckTest, Result) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(FileCheck(c.text, c.mode, kRoot, files), c.expected) << c.text;
}

constexpr int kLine = kFileCheckLineMode;
constexpr int kPath = kFileCheckPathMode;

// A line needs a "=" and, after it, a known extension. A bracketed tag is cut out wherever it
// stands, so "res\\[WIN7]a.bmp" tests "res\\a.bmp". A missing folder gives 0, unlike a missing
// file. The last case repeats a good line under a mode that is neither of the two.
INSTANTIATE_TEST_SUITE_P(
    LineMode, FileCheckTest,
    ::testing::Values(
        CheckCase{"RUN=TR2_64.ini", kLine, 1}, CheckCase{"RUN=missing.ini", kLine, -1},
        CheckCase{"   RUN=TR2_64.ini   ", kLine, 1}, CheckCase{"Pic_Enabled=res\\a.bmp", kLine, 1},
        CheckCase{"[Dialog_1]", kLine, 0}, CheckCase{"TR2_64.ini", kLine, 0},
        CheckCase{"Pic=a.jpeg", kLine, 0}, CheckCase{"Pic=a.bm", kLine, 0},
        CheckCase{"Pic=a.bmp.", kLine, 0}, CheckCase{"a.b=c", kLine, 0} /* last "." before "=" */,
        CheckCase{"README=[WIN7]TR2_64.ini", kLine, 1},
        CheckCase{"README=[WIN7]missing.ini", kLine, -1},
        CheckCase{"Pic=res\\[WIN7]a.bmp", kLine, 1},
        CheckCase{"Pic=]v[.ini", kLine, 1} /* "]" first: nothing removed */,
        CheckCase{"Pic=nofolder\\a.bmp", kLine, 0}, CheckCase{"Pic=locked.ini", kLine, 0},
        CheckCase{"Pic=dir.ini", kLine, 0}, CheckCase{"RUN=TR2_64.ini", 1, 0}));

// A "File=" in front of a full path is skipped, and here too a missing folder gives 0 rather than
// -1.
INSTANTIATE_TEST_SUITE_P(PathMode, FileCheckTest,
                         ::testing::Values(CheckCase{"D:\\CD\\TR2_64.ini", kPath, 1},
                                           CheckCase{"D:\\CD\\missing.ini", kPath, -1},
                                           CheckCase{"D:\\Nowhere\\autorun_64.ini", kPath, 0},
                                           CheckCase{"File=D:\\CD\\TR2_64.ini", kPath, 1},
                                           CheckCase{"D:\\CD\\res\\a.jpeg", kPath, 0}));

class FileCheckWebHostTest : public FileCheckFixture, public ::testing::Test {};

TEST_F(FileCheckWebHostTest, TextsNamingTheWebHostAreNeverTested) {
  std::string host = CDMENU_WEB_HOST;
  // With these files in place an ordinary text would give 1, so the 0 expected below can only come
  // from the host's name.
  files.AddFile(kRoot + host + ".ini", "");
  files.AddFile(kRoot + ToUpper(host) + ".ini", "");
  // Shows that the file does open; otherwise a 0 could have another cause.
  ASSERT_EQ(files.TestOpenForRead(kRoot + host + ".ini"), platform::OpenResult::kOk);
  EXPECT_EQ(FileCheck("Url=" + host + ".ini", kLine, kRoot, files), 0);
  EXPECT_EQ(FileCheck("Url=" + ToUpper(host) + ".ini", kLine, kRoot, files), 0);
  EXPECT_EQ(FileCheck(kRoot + host + ".ini", kPath, kRoot, files), 0);
}

}  // namespace
}  // namespace cdmenu
