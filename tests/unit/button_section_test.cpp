// Button sections: the button's own properties, the record, the "explorer"
// forms of ActionFile, the switch rule and the State1 condition.
#include "config/button_section.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "menu_fixture.h"

namespace cdmenu {
namespace {

using testing::MenuFile;
using testing::Section;

// The program runs from E:\CD, so its drive (E:) and its root (E:\CD\) differ.
class ButtonSectionTest : public ::testing::Test {
 protected:
  // The head is opened here, so a test's lines go straight to button 1. A further Head call moves
  // on to button 2.
  ButtonSectionTest() : file("WIN7", "E:\\CD") { file.Head(Section::kButton); }
  forms::Control& Button() { return file.Element("cmdButton", 1); }
  // Records are indexed by button number, and slot 0 belongs to no button. With no record made
  // yet, at(1) throws, so tests that expect nothing stored check empty() instead.
  ButtonRecord& Record() { return file.records.g_ButtonRecords.at(1); }
  MenuFile file;
};

struct SwitchCase {
  const char* value;
  bool expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside SwitchCase. The
// quotes make the leading space in " 0.5" visible in a failure message.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class ButtonSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// Enabled and Visible both start false on a new button.
TEST_P(ButtonSwitchTest, EnabledAndVisibleFollowTheSwitchRule) {
  // Each key gets its own MenuFile, so the check for an empty record list covers that key alone.
  for (const char* key : {"Enabled", "Visible"}) {
    MenuFile file;
    file.Head(Section::kButton);
    file.Line(std::string(key) + "=" + GetParam().value);
    forms::Control& button = file.Element("cmdButton", 1);
    // The first letter is enough to tell the two keys apart and pick the property to read.
    EXPECT_EQ(*key == 'E' ? button.enabled() : button.visible(), GetParam().expected) << key;
    EXPECT_TRUE(file.records.g_ButtonRecords.empty()) << key;  // nothing of it is stored
  }
}

// A number counts as true when it is not zero, and 0.5 is not cut down to 0 first. Words are
// case-sensitive: "True" switches on, "true" does not. The whole value must be a number, so "1x"
// is false even though it starts with a digit.
INSTANTIATE_TEST_SUITE_P(Values, ButtonSwitchTest,
                         ::testing::Values(SwitchCase{"1", true}, SwitchCase{"-1", true},
                                           SwitchCase{"2", true}, SwitchCase{" 0.5", true},
                                           SwitchCase{"True", true}, SwitchCase{"0", false},
                                           SwitchCase{"true", false}, SwitchCase{"Yes", false},
                                           SwitchCase{"1x", false}));

struct ActionFileCase {
  const char* os;
  const char* line;
  const char* expected;  // nullptr: nothing stored
};

void PrintTo(const ActionFileCase& c, std::ostream* os) { *os << c.os << ' ' << c.line; }

class ButtonActionFileTest : public ::testing::TestWithParam<ActionFileCase> {};

// The system comes from the table rather than the fixture, because a tag in the value is compared
// with the running system.
TEST_P(ButtonActionFileTest, StoresRootPathOrExplorerCommand) {
  MenuFile file(GetParam().os, "E:\\CD");
  file.Head(Section::kButton);
  file.Line(GetParam().line);
  // The null case needs its own branch: at(1) would throw with no record, and a string must not be
  // compared with a null pointer.
  if (GetParam().expected == nullptr) {
    EXPECT_TRUE(file.records.g_ButtonRecords.empty());
  } else {
    EXPECT_EQ(file.records.g_ButtonRecords.at(1).ActionFile, GetParam().expected);
  }
}

// Bare "explorer" opens the drive, E:. With a space or underscore and a path after it, the path is
// joined to the root, so "explorer_Docs" gives "explorer E:\CD\Docs". Any other text is a file
// under the root, including "Explorer" with a capital and "explorer" after a tag. A matching tag
// drops the text up to its end, so "a[WIN7]b.exe" leaves "b.exe". A bracket without the running
// system's tag stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, ButtonActionFileTest,
    ::testing::Values(ActionFileCase{"WIN7", "ActionFile=explorer", "explorer E:"},
                      ActionFileCase{"WIN7", "ActionFile=explorer/", "explorer E:"},
                      ActionFileCase{"WIN7", "ActionFile=explorer Drivers\\Docs",
                                     "explorer E:\\CD\\Drivers\\Docs"},
                      ActionFileCase{"WIN7", "ActionFile=explorer_Docs", "explorer E:\\CD\\Docs"},
                      ActionFileCase{"WIN7", "ActionFile=Explorer Docs", "E:\\CD\\Explorer Docs"},
                      ActionFileCase{"WIN7", "ActionFile=explore", "E:\\CD\\explore"},
                      ActionFileCase{"WIN7", "ActionFile=Drivers\\setup.exe",
                                     "E:\\CD\\Drivers\\setup.exe"},
                      ActionFileCase{"WIN7", "ActionFile=[WIN7]explorer", "E:\\CD\\explorer"},
                      ActionFileCase{"WIN7", "ActionFile=a[WIN7]b.exe", "E:\\CD\\b.exe"},
                      ActionFileCase{"WIN7", "ActionFile=[WINXP]explorer", nullptr},
                      ActionFileCase{"WINXP", "ActionFile=explorer [x]", nullptr}));

TEST_F(ButtonSectionTest, TagTestsPerKey) {
  // The same tag is put on many keys because they treat it differently: some keep the brackets as
  // plain text, others store only what follows a matching tag. QuietArgs comes twice to show that
  // a line for another system leaves the earlier value alone.
  file.Lines({"Caption=[WIN7]Install", "ActionInstall=x[WIN7]y", "ActionType=x[WIN7]y",
              "ActionZipExecuName=[WIN7]setup.exe", "ActionInstallPrompt=[WINXP]Install?",
              "QuietArgs=[WIN7]/s /v\"/qn\"", "QuietArgs=[WINXP]/q", "Pic_Enabled=[WIN7]a.bmp",
              "SupportOS=[WIN7]WIN7", "ToolTip=[WINXP]tip", "ActionSha256=ab[WIN7]CD",
              "ActionSigner=[WINXP]A9"});
  EXPECT_EQ(Button().caption(), "[WIN7]Install");
  // ActionInstall does not test tags, so the whole value is joined to the root. ActionType gets
  // the same text below and keeps only "y".
  EXPECT_EQ(Record().ActionInstall, "E:\\CD\\x[WIN7]y");
  EXPECT_EQ(Record().ActionType, "y");
  EXPECT_EQ(Record().ActionZipExecuName, "setup.exe");
  EXPECT_EQ(Record().ActionInstallPrompt, "");
  EXPECT_EQ(Record().QuietArgs, "/s /v\"/qn\"");
  EXPECT_EQ(Record().ActionSha256, "CD");  // tagged anywhere, as ActionFile
  EXPECT_EQ(Record().ActionSigner, "");
  EXPECT_EQ(Record().Pic_Enabled, "E:\\CD\\[WIN7]a.bmp");
  EXPECT_EQ(Record().SupportOS, "[WIN7]WIN7");
  // SupportOS goes to two places, the record and the button's tag, and both hold the unstripped
  // text.
  EXPECT_EQ(Button().tag(), "[WIN7]WIN7");
  EXPECT_EQ(Button().tool_tip(), "[WINXP]tip");
}

TEST_F(ButtonSectionTest, PicturesAreFullPaths) {
  file.Lines({"Pic_Enabled=res\\a.bmp", "Pic_Disabled=res\\b.bmp", "Pic_Installed=res\\i.bmp",
              "Pic_MouseOver=res\\c.bmp", "Pic_State1Enabled=res\\d.bmp",
              "Pic_State1MouseOver=res\\e.bmp", "SupportMBModel=K4TR2"});
  // The root is given as E:\CD, and the separator is added in the join.
  EXPECT_EQ(Record().Pic_Enabled, "E:\\CD\\res\\a.bmp");
  EXPECT_EQ(Record().Pic_Disabled, "E:\\CD\\res\\b.bmp");
  EXPECT_EQ(Record().Pic_MouseOver, "E:\\CD\\res\\c.bmp");
  EXPECT_EQ(Record().Pic_State1Enabled, "E:\\CD\\res\\d.bmp");
  EXPECT_EQ(Record().Pic_State1MouseOver, "E:\\CD\\res\\e.bmp");
  EXPECT_EQ(Record().SupportMBModel, "K4TR2");
}

TEST_F(ButtonSectionTest, TimeBetweenClickTakesTheRoundedLeadingNumber) {
  struct Step {
    const char* line;
    int16_t expected;
  };
  // All steps write to the same field, so their order matters: 40000 does not fit 16 bits and
  // leaves the 4 from the step before. Halves round to the even neighbour, 2.5 to 2 and 3.5 to 4.
  // Text without a number stores 0, and a space between digits is skipped.
  for (const Step& step :
       {Step{"TimeBetweenClick= 3000", 3000}, Step{"TimeBetweenClick=abc", 0},
        Step{"TimeBetweenClick=2.5", 2}, Step{"TimeBetweenClick=3.5ms", 4},
        Step{"TimeBetweenClick=40000", 4}, Step{"TimeBetweenClick=-32768", -32768},
        Step{"TimeBetweenClick=1 500", 1500}}) {
    file.Line(step.line);
    EXPECT_EQ(Record().TimeBetweenClick, step.expected) << step.line;
  }
}

TEST_F(ButtonSectionTest, PlaceTakesTheLeadingNumberInTwips) {
  // Spaces between digits are skipped and trailing text is dropped, as for TimeBetweenClick, but
  // fractions are kept: 240.5 stays 240.5.
  file.Lines({"Left=2 880", "Top=240.5", "Width=12px", "Height=615"});
  const forms::Geometry& g = Button().geometry_twips();
  EXPECT_DOUBLE_EQ(g.left, 2880);
  EXPECT_DOUBLE_EQ(g.top, 240.5);
  EXPECT_DOUBLE_EQ(g.width, 12);
  EXPECT_DOUBLE_EQ(g.height, 615);
  file.Lines({"Width=-5", "Height=-1", "Left=1e40"});  // refused, or beyond single precision
  // A refused value leaves the earlier one in place instead of resetting it, so Width is still 12
  // after -5.
  EXPECT_DOUBLE_EQ(Button().width(), 12);
  EXPECT_DOUBLE_EQ(Button().height(), 615);
  EXPECT_DOUBLE_EQ(Button().left(), 2880);
  EXPECT_TRUE(file.records.g_ButtonRecords.empty());  // the place is the button's alone
}

TEST_F(ButtonSectionTest, StateOneIsOneConditionBesideTheList) {
  // The second State1_RegKey overwrites the first, even with State1_RegAndOr between them. The
  // unprefixed RegAndOr opens a new list entry, which the RegKey after it fills.
  file.Lines({"State1_RegKey=SOFTWARE\\X", "State1_RegAndOr=OR", "State1_RegKey=SOFTWARE\\Y",
              "State1_RegSubkey=Installed", "State1_RegValue=[WINXP]x", "State1_RegPass=1",
              "State1_RegHkey=[WIN7]&H80000001", "State1_Other=1", "RegAndOr=AND",
              "RegKey=SOFTWARE\\Z"});
  const RegCondition& state1 = Record().State1;
  EXPECT_EQ(state1.RegAndOr, "OR");
  EXPECT_EQ(state1.RegKey, "SOFTWARE\\Y");
  EXPECT_EQ(state1.RegSubkey, "Installed");
  EXPECT_EQ(state1.RegValue, "");
  EXPECT_EQ(state1.RegHkey, "&H80000001");
  EXPECT_TRUE(state1.RegPass);
  EXPECT_EQ(file.reader.g_ButtonRegSeq, 1);  // moved by RegAndOr only
  // Entry 0 exists although no line filled it, since RegAndOr moves on from it to entry 1. The
  // assertion stops the test before Reg[1] could be read out of range.
  ASSERT_EQ(Record().Reg.size(), 2u);
  EXPECT_EQ(Record().Reg[1].RegKey, "SOFTWARE\\Z");
  EXPECT_EQ(Record().Reg[1].RegAndOr, "AND");
}

TEST_F(ButtonSectionTest, EachSectionFillsItsOwnButton) {
  file.Lines({"Caption=First", "ActionType=EXE"});
  // From here on, lines go to button 2, so everything meant for button 1 has to come before this
  // head.
  file.Head(Section::kButton);
  file.Lines({"Caption=Second", "RegAndOr=OR"});
  EXPECT_EQ(Button().caption(), "First");
  EXPECT_EQ(file.Element("cmdButton", 2).caption(), "Second");
  // Two buttons make three slots, counting the unused slot 0.
  ASSERT_EQ(file.records.g_ButtonRecords.size(), 3u);
  EXPECT_EQ(Record().ActionType, "EXE");
  EXPECT_EQ(file.records.g_ButtonRecords[2].Reg.size(), 2u);
  EXPECT_FALSE(file.Element("cmdButton", 2).visible());  // no Visible line
}

}  // namespace
}  // namespace cdmenu
