// Checkbox sections: the 200 x 200 box, the shared label lblCheckbox that
// shows its text beside it, and the record with its registry places.
#include "config/checkbox_section.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace cdmenu {
namespace {

using testing::MenuFile;
using testing::Section;

class CheckboxSectionTest : public ::testing::Test {
 protected:
  // The system is a parameter so that a derived fixture can run the same setup on another one. It
  // must be known before any line is read, because tags are compared with it.
  explicit CheckboxSectionTest(const char* os = "WIN7") : file(os) {
    file.Head(Section::kCheckbox);
  }
  // Each checkbox has its own numbered box, while the label below takes no number because all
  // checkboxes share it.
  forms::Control& Box(int n = 1) { return file.Element("chkLabel", n); }
  forms::Control& Label() { return file.Element("lblCheckbox"); }
  CheckboxRecord& Record() { return file.records.g_CheckboxRecords.at(1); }
  MenuFile file;
};

// The control's name is added to each check, since one test passes both the box and the label
// through here.
void ExpectPlace(const forms::Control& control, forms::Geometry expected) {
  const forms::Geometry& g = control.geometry_twips();
  EXPECT_DOUBLE_EQ(g.left, expected.left) << control.name();
  EXPECT_DOUBLE_EQ(g.top, expected.top) << control.name();
  EXPECT_DOUBLE_EQ(g.width, expected.width) << control.name();
  EXPECT_DOUBLE_EQ(g.height, expected.height) << control.name();
}

TEST_F(CheckboxSectionTest, BoxStaysSmallAndTheLabelStandsBesideIt) {
  file.Lines({"Left=5880", "Top=4800", "Width=3735", "Height=375"});
  // The box takes only the position from the lines. The label starts 200 further right and gives
  // up that width: 5880 + 200 = 6080 and 3735 - 200 = 3535. The Height line reaches the label
  // alone.
  ExpectPlace(Box(), {5880, 4800, 200, 200});
  ExpectPlace(Label(), {6080, 4800, 3535, 375});
  file.Line("Width=100");  // the label refuses -100; the box is still 200 wide
  EXPECT_DOUBLE_EQ(Label().width(), 3535);
  EXPECT_DOUBLE_EQ(Box().width(), 200);
  // The height is disturbed first, because the box was already 200 high and the next line's effect
  // on it would not show.
  Box().SetHeight(999);
  file.Line("Height=1e40");  // no number for the label; the box is still sized
  EXPECT_DOUBLE_EQ(Box().height(), 200);
  EXPECT_DOUBLE_EQ(Label().height(), 375);
  file.Line("Left=2 000px");
  EXPECT_DOUBLE_EQ(Box().left(), 2000);
  EXPECT_DOUBLE_EQ(Label().left(), 2200);
  EXPECT_TRUE(file.records.g_CheckboxRecords.empty());  // the place is the controls' alone
}

TEST_F(CheckboxSectionTest, LabelTakesOverTheBoxsStateAndLook) {
  file.Lines({"Enabled=True", "Visible=1", "FontBold=True", "Appearance=0", "ToolTip=Tip"});
  for (forms::Control* control : {&Box(), &Label()}) {
    EXPECT_TRUE(control->enabled()) << control->name();
    EXPECT_TRUE(control->visible()) << control->name();
    EXPECT_TRUE(control->font().bold) << control->name();
    EXPECT_EQ(control->appearance(), 0) << control->name();
    EXPECT_EQ(control->tool_tip(), "Tip") << control->name();
  }
  EXPECT_DOUBLE_EQ(Label().font().size, 8.25);  // only the weight is taken over
  // These values have to switch off what the first block switched on. "true" and "yes" count as
  // false, since only the exact word "True" or a number other than zero switches on.
  file.Lines({"Enabled=0", "Visible=true", "FontBold=yes", "Appearance=2"});
  for (forms::Control* control : {&Box(), &Label()}) {
    EXPECT_FALSE(control->enabled()) << control->name();
    EXPECT_FALSE(control->visible()) << control->name();
    EXPECT_FALSE(control->font().bold) << control->name();
    EXPECT_EQ(control->appearance(), 0) << control->name();  // 2 refused by both
  }
}

TEST_F(CheckboxSectionTest, CaptionForThisSystemGoesToBoth) {
  file.Line("Caption=[WIN7]Start at logon");
  EXPECT_EQ(Box().caption(), "Start at logon");
  EXPECT_EQ(Label().caption(), "Start at logon");
  // "[new]" names no system, so it is ordinary text and the caption is kept whole.
  file.Line("Caption=Drivers [new]");
  EXPECT_EQ(Label().caption(), "Drivers [new]");
}

class CheckboxOnXpTest : public CheckboxSectionTest {
 protected:
  CheckboxOnXpTest() : CheckboxSectionTest("WINXP") {}
};

TEST_F(CheckboxOnXpTest, CaptionForAnotherSystemStillSetsTheLabel) {
  // Until the first Caption line, the label keeps a text of its own.
  EXPECT_EQ(Label().caption(), "This label is for checkbox");
  // The tag does not match, so the box keeps its caption, but the label is still set from the box
  // and loses its own text.
  file.Line("Caption=[WIN7]Start at logon");
  EXPECT_EQ(Box().caption(), "Check1");
  EXPECT_EQ(Label().caption(), "Check1");  // the caption the new box had
  EXPECT_TRUE(file.records.g_CheckboxRecords.empty());
}

TEST_F(CheckboxSectionTest, LastCheckboxOwnsTheLabel) {
  file.Lines({"Caption=First", "Left=100", "Top=200", "Width=1000", "Height=300"});
  // The label now follows the second checkbox: 500 + 200 = 700 for its left edge and 2000 - 200 =
  // 1800 for its width. The first box keeps its place and caption.
  file.Head(Section::kCheckbox);
  file.Lines({"Caption=Second", "Left=500", "Top=600", "Width=2000", "Height=400"});
  EXPECT_EQ(Label().caption(), "Second");
  ExpectPlace(Label(), {700, 600, 1800, 400});
  ExpectPlace(Box(1), {100, 200, 200, 200});
  ExpectPlace(Box(2), {500, 600, 200, 200});
  EXPECT_EQ(Box(1).caption(), "First");
}

TEST_F(CheckboxSectionTest, RecordHoldsMessagesAndThreeKindsOfCondition) {
  // State1 and Run each hold a single condition, where a repeated key overwrites. Keys without a
  // prefix fill the growing list.
  file.Lines({"SupportOS=WIN7,WIN10", "SupportMBModel=K4TR2", "CheckedMsgCaption=Start-up",
              "CheckedMsg=On", "UncheckedMsg=Off", "State1_RegKey=SOFTWARE\\X",
              "State1_RegKey=SOFTWARE\\Y", "State1_RegAndOr=AND", "Run_RegPass=1",
              "Run_RegValue=[WIN7]x", "Run_RegSubkey=[WINXP]y", "Run_RegAndOr=OR", "RegAndOr=OR",
              "RegSubkey=VEN"});
  const CheckboxRecord& record = Record();
  EXPECT_EQ(record.SupportOS, "WIN7,WIN10");
  // The system list is also kept on the box as its tag, next to the copy in the record.
  EXPECT_EQ(Box().tag(), "WIN7,WIN10");
  EXPECT_EQ(record.CheckedMsgCaption, "Start-up");
  EXPECT_EQ(record.CheckedMsg, "On");
  EXPECT_EQ(record.UncheckedMsg, "Off");
  EXPECT_EQ(record.State1.RegKey, "SOFTWARE\\Y");
  EXPECT_EQ(record.State1.RegAndOr, "AND");
  EXPECT_TRUE(record.Run.RegPass);
  EXPECT_EQ(record.Run.RegValue, "x");
  // A tag for another system leaves the field empty, while RegValue above had its matching tag
  // removed.
  EXPECT_EQ(record.Run.RegSubkey, "");
  EXPECT_EQ(record.Run.RegAndOr, "OR");
  EXPECT_EQ(file.reader.g_CheckboxRegSeq, 1);  // moved by RegAndOr only
  // One RegAndOr moves from entry 0 to entry 1, so there are two entries, and RegSubkey lands in
  // the second.
  ASSERT_EQ(record.Reg.size(), 2u);
  EXPECT_EQ(record.Reg[1].RegSubkey, "VEN");
}

}  // namespace
}  // namespace cdmenu
