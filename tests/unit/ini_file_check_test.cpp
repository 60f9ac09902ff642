/*
 * Runs checkINIFile on fake files and compares the complete report text, along with the message
 * boxes raised for files that do not exist. The report is one string shared by the callback that
 * appends to it and the boxes that copy it, which ties each box to the moment it came up. A second
 * group makes the open fail in three ways and expects error lines in the report but no box.
 */
#include "tools/ini_file_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "fakes/fake_files.h"
#include "fakes/fake_message_boxes.h"

namespace cdmenu {
namespace {

constexpr char kRoot[] = "D:\\CD\\";
// Rows of 47 signs frame the start and end blocks; reports are compared whole, so the count has to
// be exact.
const std::string kOpen(47, '<');
const std::string kClose(47, '>');

std::string Opening(const std::string& name) {
  return kOpen + "\r\n" + "Checking->" + name + "\r\n" + kOpen + "\r\n";
}

std::string Closing(const std::string& name) {
  return kClose + "\r\n" + "End of checking->" + name + "\r\n" + kClose + "\r\n";
}

// Message boxes that also note how much of the report was written when each
// box came up.
class RecordingBoxes : public testing::FakeMessageBoxes {
 public:
  // Refers to the live report instead of a copy, so the string must outlive the boxes.
  explicit RecordingBoxes(const std::string& report) : report_(report) {}
  std::vector<std::string> report_at_box;
  int Show(const std::string& text, uint32_t style, const std::string& title) override {
    report_at_box.push_back(report_);
    return testing::FakeMessageBoxes::Show(text, style, title);
  }

 private:
  const std::string& report_;
};

class IniFileCheckTest : public ::testing::Test {
 protected:
  // The report is declared before boxes, so it is already built when boxes takes a reference to
  // it.
  IniFileCheckTest() : boxes(report) {
    files.AddFile("D:\\CD\\res\\a.bmp", "BM");
    files.AddFile("D:\\CD\\setup.exe", "MZ");
  }

  std::string Check(const std::string& entry) {
    // Each call returns the text of one check only, but boxes.shown keeps growing over several
    // calls in a test.
    report.clear();
    IniCheckContext context{files, boxes, kRoot,
                            [this](const std::string& line) { report += line + "\r\n"; }};
    checkINIFile(kRoot + entry, context);
    return report;
  }

  testing::FakeFileSystem files;
  std::string report;
  RecordingBoxes boxes;
};

TEST_F(IniFileCheckTest, ReportsPresentAndMissingFilesOfTheLinesThatNameOne) {
  // Outer spaces and the text after a semicolon are dropped before the lookup. The [WIN7] tag
  // stays in the report but is no part of the file name, so setup.exe is found. The .jpeg line,
  // the bare path, the empty value and the commented line report nothing, although res\b.jpeg and
  // res\missing.bmp do not exist. The last line has no line end and is still checked.
  files.AddFile("D:\\CD\\menu.ini",
                "[Dialog_1]\r\n"
                "  Pic_Enabled=res\\a.bmp  \r\n"
                "ActionFile=x.exe ; the installer\r\n"
                "Pic_Hover=res\\b.jpeg\r\n"
                "res\\missing.bmp\r\n"
                "ActionFile=\r\n"
                "; ActionFile=y.exe\r\n"
                "\r\n"
                "RUN=[WIN7]setup.exe\r"  // a CR alone ends a line too
                "README=readme.txt");
  const std::string warning =
      "!!!WARNING!!! File checking ERROR-> ActionFile=x.exe does not exist!!!";
  const std::string second =
      "!!!WARNING!!! File checking ERROR-> README=readme.txt does not exist!!!";
  EXPECT_EQ(Check("menu.ini"), Opening("menu.ini") +
                                   "File checking OK->Pic_Enabled=res\\a.bmp\r\n" + warning +
                                   "\r\n" + "File checking OK->RUN=[WIN7]setup.exe\r\n" + second +
                                   "\r\n" + Closing("menu.ini"));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, warning);
  EXPECT_EQ(boxes.shown[0].title, "Checking INI file....");
  EXPECT_EQ(boxes.shown[0].style, static_cast<uint32_t>(platform::kMbOkOnly));
  EXPECT_EQ(boxes.shown[1].text, second);
  // Each box comes up right after its line, before the walk goes on.
  EXPECT_EQ(
      boxes.report_at_box[0],
      Opening("menu.ini") + "File checking OK->Pic_Enabled=res\\a.bmp\r\n" + warning + "\r\n");
}

TEST_F(IniFileCheckTest, AFileInASubfolderIsNamedByItsEntry) {
  // The named file is looked up from the root, not from makedisk: the fixture has D:\CD\setup.exe
  // and none beside disk.ini.
  files.AddFile("D:\\CD\\makedisk\\disk.ini", "File=setup.exe\r\n");
  EXPECT_EQ(Check("makedisk\\disk.ini"), Opening("makedisk\\disk.ini") +
                                             "File checking OK->File=setup.exe\r\n" +
                                             Closing("makedisk\\disk.ini"));
}

// The setup function puts the fake file system into the failing state just before the check; for a
// missing file it has nothing to do.
struct OpenFailure {
  const char* name;
  std::function<void(testing::FakeFileSystem&)> setup;
  const char* open_error;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const OpenFailure& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class IniFileOpenFailureTest : public IniFileCheckTest,
                               public ::testing::WithParamInterface<OpenFailure> {};

// A failed open does not end the check: the read after it fails as well with error 52, so both
// errors are reported and the closing block still follows.
TEST_P(IniFileOpenFailureTest, GivesTheOpenErrorThenTheBadFileNumberOfTheRead) {
  const OpenFailure& c = GetParam();
  c.setup(files);
  EXPECT_EQ(Check("gone.ini"),
            Opening("gone.ini") + c.open_error + "\r\n" +
                "checkINIFile() has trouble in accessing this .ini file:gone.ini\r\n"
                "checkINIFile-(52) Bad file name or number\r\n" +
                Closing("gone.ini"));
  EXPECT_TRUE(boxes.shown.empty());
}

// A folder under the file's name gives error 75 just like an unreadable file; only an absent one
// gives 53. The case names go into the test names unchanged, so they must be plain letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileOpenFailureTest,
    ::testing::Values(
        OpenFailure{"Missing", [](testing::FakeFileSystem&) {}, "checkINIFile-(53) File not found"},
        OpenFailure{"Unreadable",
                    [](testing::FakeFileSystem& f) { f.AddUnreadableFile("D:\\CD\\gone.ini"); },
                    "checkINIFile-(75) Path/File access error"},
        OpenFailure{"Folder", [](testing::FakeFileSystem& f) { f.AddFolder("D:\\CD\\gone.ini"); },
                    "checkINIFile-(75) Path/File access error"}),
    [](const ::testing::TestParamInfo<OpenFailure>& info) { return info.param.name; });

}  // namespace
}  // namespace cdmenu
