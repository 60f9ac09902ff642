// Dialog sections, and through them the line rules every section reader
// shares: key split and matching, OS tags, record growth and conditions.
#include "config/dialog_section.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menu_fixture.h"

namespace cdmenu {
namespace {

using testing::MenuFile;
using testing::Section;

// The pointer to member lets one test body check whichever text field a case names. The lines are
// read in order below one section head.
struct TextCase {
  std::vector<std::string> lines;
  std::string DialogRecord::*field;
  const char* expected;  // nullptr: the section gets no record
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.lines.back(); }

class DialogTextKeyTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DialogTextKeyTest, StoresTheValueItsKeyAndTagAllow) {
  const TextCase& c = GetParam();
  MenuFile file("WIN7");
  file.Head(Section::kDialog);
  for (const std::string& line : c.lines) file.Line(line);
  if (c.expected == nullptr) {
    EXPECT_EQ(file.records.g_DialogRecords.size(), 0u);
    return;
  }
  // Size 2 means one dialog was stored: records count from 1, and element 0 is only a filler.
  ASSERT_EQ(file.records.g_DialogRecords.size(), 2u);
  EXPECT_EQ(file.records.g_DialogRecords[1].*(c.field), c.expected);
}

// Keys must match exactly, with no blank before "=", while the system in a tag matches in either
// case. For Caption only a tag at the very start counts, and the cut is made at the first "]":
// "[WINXP][WIN7]Text" is kept on WIN7 and stored as "[WIN7]Text". A line for another system leaves
// the earlier value alone. SupportOS and Icon keep their brackets as plain text, and Icon is put
// below the folder D:\CD\.
INSTANTIATE_TEST_SUITE_P(
    Lines, DialogTextKeyTest,
    ::testing::Values(
        TextCase{{"Caption=Setup"}, &DialogRecord::Caption, "QUENTARBIX   Setup"},
        TextCase{{"Caption="}, &DialogRecord::Caption, "QUENTARBIX   "},
        TextCase{{"Caption = Drivers"}, &DialogRecord::Caption, nullptr},
        TextCase{{"caption=Setup"}, &DialogRecord::Caption, nullptr},
        TextCase{{"Caption Setup"}, &DialogRecord::Caption, nullptr},
        TextCase{{"Caption=[WINXP]Old"}, &DialogRecord::Caption, nullptr},
        TextCase{{"Caption=[WIN7]New"}, &DialogRecord::Caption, "QUENTARBIX   New"},
        TextCase{{"Caption=[win7]New"}, &DialogRecord::Caption, "QUENTARBIX   New"},
        TextCase{{"Caption=x[WIN7]y"}, &DialogRecord::Caption, "QUENTARBIX   x[WIN7]y"},
        TextCase{{"Caption=[WINXP][WIN7]Text"}, &DialogRecord::Caption, "QUENTARBIX   [WIN7]Text"},
        TextCase{{"Caption=[WIN7]A", "Caption=[WINXP]B"}, &DialogRecord::Caption, "QUENTARBIX   A"},
        TextCase{{"Caption=[WIN7]A", "Caption=B"}, &DialogRecord::Caption, "QUENTARBIX   B"},
        TextCase{{"Caption=a=b"}, &DialogRecord::Caption, "QUENTARBIX   a=b"},
        TextCase{{"SupportOS=[WINXP]WINXP,WIN7"}, &DialogRecord::SupportOS, "[WINXP]WINXP,WIN7"},
        TextCase{{"NonsupportOSMsg= Not for this system"},
                 &DialogRecord::NonsupportOSMsg,
                 " Not for this system"},
        TextCase{{"SupportMBModel=K4TR2,K4TM6"}, &DialogRecord::SupportMBModel, "K4TR2,K4TM6"},
        TextCase{{"Icon=res\\menu.ico"}, &DialogRecord::Icon, "D:\\CD\\res\\menu.ico"},
        TextCase{{"Icon=[WIN7]x.ico"}, &DialogRecord::Icon, "D:\\CD\\[WIN7]x.ico"}));

// Both fields are checked in each case, so a line that changed the other field would show: the one
// it does not name must stay at 1 or 8520.
struct NumberCase {
  const char* line;
  int16_t scale_mode;
  int32_t width;
  bool out_of_range = false;  // the reader raises the overflow error, which the log reports
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.line; }

class DialogNumberKeyTest : public ::testing::TestWithParam<NumberCase> {};

// Starting from ScaleMode 1 and Width 8520, one line changes at most its field.
TEST_P(DialogNumberKeyTest, ConvertsWholeNumbersHalvesToEven) {
  MenuFile file;
  file.Head(Section::kDialog);
  file.Lines({"ScaleMode=1", "Width=8520", GetParam().line});
  const DialogRecord& record = file.records.g_DialogRecords[1];
  EXPECT_EQ(record.ScaleMode, GetParam().scale_mode);
  EXPECT_EQ(record.Width, GetParam().width);
  EXPECT_EQ(file.last_error, GetParam().out_of_range ? kErrOverflow : 0);
}

// Halves go to the even neighbour: 2.5 gives 2, 1000.5 gives 1000, 1001.5 gives 1002. ScaleMode
// holds 16 bits, so 32768 already overflows, while Width takes values up to 2147483647. A number
// that is too large raises the error and stores nothing; text that is no number, such as "12px" or
// "2 880", stores nothing either but raises no error. Blanks around the number are accepted,
// blanks inside it are not.
INSTANTIATE_TEST_SUITE_P(
    Lines, DialogNumberKeyTest,
    ::testing::Values(NumberCase{"ScaleMode=3", 3, 8520}, NumberCase{"ScaleMode=abc", 1, 8520},
                      NumberCase{"ScaleMode=-32768", -32768, 8520},
                      NumberCase{"ScaleMode=32768", 1, 8520, true},
                      NumberCase{"ScaleMode=2.5", 2, 8520}, NumberCase{"Width=1000.5", 1, 1000},
                      NumberCase{"Width=1001.5", 1, 1002}, NumberCase{"Width= 7000 ", 1, 7000},
                      NumberCase{"Width=2147483647", 1, 2147483647},
                      NumberCase{"Width=2147483648", 1, 8520, true},
                      NumberCase{"Width=-2147483649", 1, 8520, true},
                      NumberCase{"Width=1e300", 1, 8520, true}, NumberCase{"Width=12px", 1, 8520},
                      NumberCase{"Width=2 880", 1, 8520}, NumberCase{"Width=[WIN7]100", 1, 8520}));

TEST(DialogSectionTest, LaterLineOfAKeyWins) {
  MenuFile file;
  file.Head(Section::kDialog);
  file.Lines({"Height=6135", "Height=4000"});
  EXPECT_EQ(file.records.g_DialogRecords[1].Height, 4000);
}

TEST(DialogSectionTest, RecordsGrowOnlyWithALineThatStores) {
  MenuFile file;
  file.Line("Caption=Before any section");  // no dialog yet: dropped
  EXPECT_TRUE(file.records.g_DialogRecords.empty());
  file.Head(Section::kDialog);
  // None of these stores: the first has no key, the second has a key the dialog does not know, and
  // the last two are tagged for another system.
  file.Lines({"Nothing here", "Title=x", "Caption=[WINXP]x", "RegAndOr=[WINXP]OR"});
  EXPECT_TRUE(file.records.g_DialogRecords.empty());
  EXPECT_EQ(file.reader.g_DialogRegSeq, 1);  // the condition was opened all the same
  file.Head(Section::kDialog);
  file.Line("ScaleMode=abc");  // reaches its store, though nothing converts
  // This is the second section, so its record is number 2 and the vector grows to elements 0 to 2.
  // Element 1 stays blank for the section that stored nothing.
  ASSERT_EQ(file.records.g_DialogRecords.size(), 3u);
  EXPECT_EQ(file.records.g_DialogRecords[2].ScaleMode, 0);
  file.Head(Section::kDialog);
  file.Line("Caption=[WINXP]x");
  EXPECT_EQ(file.records.g_DialogRecords.size(), 3u);  // the last section has none
  // The index counts section heads, not stored records, so here it equals the vector's size and
  // points one past the last element.
  EXPECT_EQ(file.records.g_DialogIndex, 3);
}

TEST(DialogSectionTest, ConditionsAreNumberedByRegAndOr) {
  MenuFile file;
  file.Head(Section::kDialog);
  // Each RegAndOr opens the next condition, and the lines after it fill that one: "A" goes to
  // condition 0, the first RegAndOr opens 1 and the second opens 2. The order of the other keys
  // within a condition does not matter.
  file.Lines({"RegKey=A", "RegAndOr=AND", "RegKey=SOFTWARE\\One", "RegPass=1", "RegAndOr=or",
              "RegSubkey=VEN_8086", "RegKey=SOFTWARE\\Two", "RegPass=yes"});
  const std::vector<RegCondition>& reg = file.records.g_DialogRecords[1].Reg;
  ASSERT_EQ(reg.size(), 3u);
  EXPECT_EQ(reg[0].RegKey, "A");  // before the first RegAndOr: never evaluated
  EXPECT_EQ(reg[1].RegAndOr, "AND");
  EXPECT_EQ(reg[1].RegKey, "SOFTWARE\\One");
  EXPECT_TRUE(reg[1].RegPass);
  EXPECT_EQ(reg[2].RegAndOr, "or");
  EXPECT_EQ(reg[2].RegSubkey, "VEN_8086");
  EXPECT_EQ(reg[2].RegKey, "SOFTWARE\\Two");
  EXPECT_FALSE(reg[2].RegPass);  // "yes" is no boolean
  EXPECT_EQ(file.reader.g_DialogRegSeq, 2);
}

TEST(DialogSectionTest, ConditionValuesTakeATagAnywhere) {
  MenuFile file("WIN7");
  file.Head(Section::kDialog);
  // The first line opens condition 1 although its value is for another system and is not stored,
  // so the RegKey below it still has a place to go.
  file.Lines({"RegAndOr=[WINXP]AND", "RegKey=SOFTWARE\\X", "RegSubkey=PCI[1]",
              "RegAndOr=[WIN7]ORNOT", "RegHkey=x[WIN7]&H80000001", "RegPass=[WIN7]TRUE"});
  const std::vector<RegCondition>& reg = file.records.g_DialogRecords[1].Reg;
  ASSERT_EQ(reg.size(), 3u);
  EXPECT_EQ(reg[1].RegAndOr, "");  // opened by a line for another system
  EXPECT_EQ(reg[1].RegKey, "SOFTWARE\\X");
  EXPECT_EQ(reg[1].RegSubkey, "");  // "[" makes it tagged, and not for WIN7
  EXPECT_EQ(reg[2].RegAndOr, "ORNOT");
  // Unlike in a Caption, a tag counts here wherever it stands, and all text up to its "]" is
  // dropped, the leading "x" included.
  EXPECT_EQ(reg[2].RegHkey, "&H80000001");
  EXPECT_TRUE(reg[2].RegPass);
}

}  // namespace
}  // namespace cdmenu
