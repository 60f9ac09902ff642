// Picture sections: the image loaded at once, the picture box's look and
// place, and the record with the click's action.
#include "config/picture_section.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "menu_fixture.h"

namespace cdmenu {
namespace {

using testing::MenuFile;
using testing::PicturePath;
using testing::Section;

// Feeds menu lines to a picture section that is already open, on a WIN7 system with the menu in
// E:\CD. The tests then look at the control's own properties and at the record, which is filed
// under the same index 1 as the control.
class PictureSectionTest : public ::testing::Test {
 protected:
  PictureSectionTest() : file("WIN7", "E:\\CD") { file.Head(Section::kPicture); }
  forms::Control& Picture() { return file.Element("picLogo", 1); }
  MenuFile file;
};

TEST_F(PictureSectionTest, PicFileLoadsAtOnceAndAutoSizeTakesItsSize) {
  file.AddImage("res\\logo.bmp", 160, 300);
  file.Line("PicFile=res\\logo.bmp");
  EXPECT_EQ(PicturePath(Picture().picture()), "E:\\CD\\res\\logo.bmp");
  EXPECT_TRUE(Picture().auto_size());  // as its template, it sizes itself to its picture
  EXPECT_DOUBLE_EQ(Picture().width(), (160 + 4) * 15.0);  // with its 3D border
  EXPECT_DOUBLE_EQ(Picture().height(), (300 + 4) * 15.0);
  // With AutoSize off, the given width stays when the image loads again. Turning it on refits the
  // box at once to the picture it holds, 164 pixels x 15 twips = 2460, without a new PicFile line.
  file.Line("AutoSize=0");
  file.Line("Width=2520");
  file.Line("PicFile=res\\logo.bmp");
  EXPECT_DOUBLE_EQ(Picture().width(), 2520);  // no longer follows the picture
  file.Line("AutoSize=1");
  EXPECT_DOUBLE_EQ(Picture().width(), (160 + 4) * 15.0);
  EXPECT_TRUE(file.records.g_PictureRecords.empty());  // the image is not remembered
}

TEST_F(PictureSectionTest, ImageThatDoesNotLoadKeepsThePrevious) {
  file.AddImage("res\\logo.bmp", 16, 16);
  file.files.AddFile("E:\\CD\\readme.txt", "not an image");
  // The name starts with what would be a matching tag on this system. Were it stripped, x.bmp
  // would be looked for and not found, and the logo would stay, so the last check tells the two
  // readings apart.
  file.AddImage("[WIN7]x.bmp", 8, 8);
  file.Lines(
      {"PicFile=res\\logo.bmp", "PicFile=missing.bmp", "PicFile=readme.txt", "Visible=True"});
  EXPECT_EQ(PicturePath(Picture().picture()), "E:\\CD\\res\\logo.bmp");
  EXPECT_TRUE(Picture().visible());  // the next line was read as usual
  file.Line("PicFile=[WIN7]x.bmp");  // no tag: part of the file name
  EXPECT_EQ(PicturePath(Picture().picture()), "E:\\CD\\[WIN7]x.bmp");
}

TEST_F(PictureSectionTest, LookAndPlace) {
  // The blank inside 2 000 is skipped, giving 2000. SupportOS goes to two places, the control's
  // tag and the record, and both are checked below.
  file.Lines({"Enabled=1", "Visible=0", "Appearance=0", "ToolTip=Our logo", "Left=120", "Top=240",
              "Width=2 000", "Height=-1", "SupportOS=WIN7", "SupportMBModel=K4TR2"});
  EXPECT_TRUE(Picture().enabled());
  EXPECT_FALSE(Picture().visible());
  EXPECT_EQ(Picture().appearance(), 0);
  EXPECT_EQ(Picture().tool_tip(), "Our logo");
  EXPECT_EQ(Picture().tag(), "WIN7");
  const forms::Geometry& g = Picture().geometry_twips();
  EXPECT_DOUBLE_EQ(g.left, 120);
  EXPECT_DOUBLE_EQ(g.top, 240);
  EXPECT_DOUBLE_EQ(g.width, 2000);
  EXPECT_DOUBLE_EQ(g.height, 5370);  // refused
  const PictureRecord& record = file.records.g_PictureRecords.at(1);
  EXPECT_EQ(record.SupportOS, "WIN7");
  EXPECT_EQ(record.SupportMBModel, "K4TR2");
}

// One line read on one system. The member pointer picks the record field to compare, so one test
// body serves all the action keys; it goes unused when nothing is expected.
struct ActionCase {
  const char* os;
  const char* line;
  std::string PictureRecord::*field;
  const char* expected;  // nullptr: nothing stored
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.os << ' ' << c.line; }

class PictureActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(PictureActionTest, StoresTheClicksAction) {
  const ActionCase& c = GetParam();
  MenuFile file(c.os, "E:\\CD");
  file.Head(Section::kPicture);
  file.Line(c.line);
  // A line that does not apply must not even create a record; a new record with the field left
  // empty would fail here.
  if (c.expected == nullptr) {
    EXPECT_TRUE(file.records.g_PictureRecords.empty());
  } else {
    EXPECT_EQ(file.records.g_PictureRecords.at(1).*(c.field), c.expected);
  }
}

// The keys differ in where a system tag counts. ActionFile and ActionInstall take it at the start
// only: a match is cut off, and x[WIN7].exe stays whole. ActionSha256 and ActionType drop the line
// for another system's tag even after other text, as with x[WIN7]AB12 on WINXP. The bare word
// explorer becomes explorer E:, with the drive of the menu's folder, but with an argument or after
// a tag it is an ordinary path below E:\CD.
INSTANTIATE_TEST_SUITE_P(
    Lines, PictureActionTest,
    ::testing::Values(
        ActionCase{"WIN7", "ActionFile=explorer", &PictureRecord::ActionFile, "explorer E:"},
        ActionCase{"WIN7", "ActionFile=explorer Docs", &PictureRecord::ActionFile,
                   "E:\\CD\\explorer Docs"},
        ActionCase{"WIN7", "ActionFile=[WIN7]manual.htm", &PictureRecord::ActionFile,
                   "E:\\CD\\manual.htm"},
        ActionCase{"WIN7", "ActionFile=[WIN7]explorer", &PictureRecord::ActionFile,
                   "E:\\CD\\explorer"},
        ActionCase{"WINXP", "ActionFile=[WIN7]manual.htm", &PictureRecord::ActionFile, nullptr},
        ActionCase{"WINXP", "ActionInstall=[WINXP]x.exe", &PictureRecord::ActionInstall,
                   "E:\\CD\\x.exe"},
        ActionCase{"WINXP", "ActionInstall=x[WIN7].exe", &PictureRecord::ActionInstall,
                   "E:\\CD\\x[WIN7].exe"},
        ActionCase{"WINXP", "ActionInstallPrompt=[WINXP]Install a reader?",
                   &PictureRecord::ActionInstallPrompt, "Install a reader?"},
        ActionCase{"WIN7", "QuietArgs=/S /D=C:\\Tools", &PictureRecord::QuietArgs,
                   "/S /D=C:\\Tools"},
        ActionCase{"WIN7", "QuietArgs=[WIN7]/s", &PictureRecord::QuietArgs, "/s"},
        ActionCase{"WINXP", "QuietArgs=[WIN7]/s", &PictureRecord::QuietArgs, nullptr},
        ActionCase{"WIN7", "QuietArgs=/v\"[WIN7]\"", &PictureRecord::QuietArgs, "/v\"[WIN7]\""},
        ActionCase{"WIN7", "ActionSha256=[WIN7]AB12", &PictureRecord::ActionSha256, "AB12"},
        ActionCase{"WINXP", "ActionSha256=x[WIN7]AB12", &PictureRecord::ActionSha256, nullptr},
        ActionCase{"WIN7", "ActionSigner=[WIN7]A9 99", &PictureRecord::ActionSigner, "A9 99"},
        ActionCase{"WINXP", "ActionSigner=[WIN7]A9 99", &PictureRecord::ActionSigner, nullptr},
        ActionCase{"WIN7", "ActionType=DOC", &PictureRecord::ActionType, "DOC"},
        ActionCase{"WIN7", "ActionType=x[WINXP]EXE", &PictureRecord::ActionType, nullptr}));

}  // namespace
}  // namespace cdmenu
