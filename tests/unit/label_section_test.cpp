// Label sections: text, font, styles and place on the label, and the record
// that decides whether it shows.
#include "config/label_section.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "menu_fixture.h"

namespace cdmenu {
namespace {

using forms::Control;
using testing::MenuFile;
using testing::Section;

// The property is read as a double so that one table can hold flags, whole numbers and the font
// size.
struct LabelCase {
  const char* os;
  const char* line;
  std::function<double(const Control&)> property;  // as a number
  double expected;  // after the line; the new label's template value when unchanged
};

// GoogleTest finds this by the argument's type and prints the system and line of a failing case
// instead of raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.os << ' ' << c.line; }

class LabelPropertyTest : public ::testing::TestWithParam<LabelCase> {};

// The head creates the label with its template values, the line is applied to it, and one property
// is read back. A fresh file per case keeps lines from affecting each other.
TEST_P(LabelPropertyTest, OneLineSetsOrKeepsOneProperty) {
  MenuFile file(GetParam().os);
  file.Head(Section::kLabel);
  file.Line(GetParam().line);
  EXPECT_DOUBLE_EQ(GetParam().property(file.Element("lblText", 1)), GetParam().expected);
  EXPECT_TRUE(file.records.g_LabelRecords.empty());  // nothing of it is stored
}

// These wrappers give the accessors one common signature for the table; a bool becomes 1 or 0 on
// the way to double.
double AutoSize(const Control& c) { return c.auto_size(); }
double WordWrap(const Control& c) { return c.word_wrap(); }
double Bold(const Control& c) { return c.font().bold; }
double FontSize(const Control& c) { return c.font().size; }
double Border(const Control& c) { return c.border_style(); }
double Appearance(const Control& c) { return c.appearance(); }
double Enabled(const Control& c) { return c.enabled(); }
double Left(const Control& c) { return c.left(); }
double Width(const Control& c) { return c.width(); }

INSTANTIATE_TEST_SUITE_P(Lines, LabelPropertyTest,
                         ::testing::Values(LabelCase{"WIN7", "AutoSize=1", AutoSize, 1},
                                           LabelCase{"WIN7", "AutoSize=True", AutoSize, 0},
                                           LabelCase{"WIN7", "WordWrap=-1", WordWrap, 1},
                                           LabelCase{"WIN7", "WordWrap=True", WordWrap, 0},
                                           LabelCase{"WIN7", "FontBold=True", Bold, 1},
                                           LabelCase{"WIN7", "FontBold=1", Bold, 1},
                                           LabelCase{"WIN7", "FontBold=yes", Bold, 0},
                                           LabelCase{"WIN7", "FontSize=12", FontSize, 12},
                                           LabelCase{"WIN7", "FontSize=0", FontSize, 9.75},
                                           LabelCase{"WIN7", "BorderStyle=0.5", Border, 0},
                                           LabelCase{"WIN7", "BorderStyle=1.4", Border, 1},
                                           LabelCase{"WIN7", "BorderStyle=1.5", Border, 0},
                                           LabelCase{"WIN7", "BorderStyle=70000", Border, 0},
                                           LabelCase{"WIN7", "Appearance=0", Appearance, 0},
                                           LabelCase{"WIN7", "Appearance=3", Appearance, 1},
                                           LabelCase{"WIN7", "Enabled=True", Enabled, 1},
                                           LabelCase{"WIN7", "Enabled=true", Enabled, 0},
                                           LabelCase{"WIN7", "Left=120", Left, 120},
                                           LabelCase{"WIN7", "Width=1 200px", Width, 1200},
                                           LabelCase{"WIN7", "Width=-10", Width, 1695}));

// The system the file is read on, one Caption line, and the caption the label should have
// afterwards.
struct CaptionCase {
  const char* os;
  const char* line;
  const char* expected;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.os << ' ' << c.line; }

class LabelCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

// A system name in brackets at the very start of the value limits the line to that system.
TEST_P(LabelCaptionTest, TaggedWhenItBeginsWithABracket) {
  MenuFile file(GetParam().os);
  file.Head(Section::kLabel);
  file.Line(GetParam().line);
  EXPECT_EQ(file.Element("lblText", 1).caption(), GetParam().expected);
}

// On WINXP the tag is removed and the rest becomes the caption; on WIN7 the same line is dropped
// and the template's caption stays. Brackets further on, as in "Drivers [new]", are plain text.
INSTANTIATE_TEST_SUITE_P(Lines, LabelCaptionTest,
                         ::testing::Values(CaptionCase{"WINXP", "Caption=[WINXP]Windows XP drivers",
                                                       "Windows XP drivers"},
                                           CaptionCase{"WIN7", "Caption=[WINXP]Windows XP drivers",
                                                       "Video driver (ATI)"},
                                           CaptionCase{"WIN7", "Caption=Drivers [new]",
                                                       "Drivers [new]"},
                                           CaptionCase{"WIN7", "Caption=Chipset", "Chipset"}));

// Conditions are stored in a list per label, and RegAndOr moves on to the next entry. In the first
// label it comes before RegKey, so the key lands in entry 1 and entry 0 stays without one.
TEST(LabelSectionTest, RecordHoldsSystemsModelsAndConditions) {
  MenuFile file;
  file.Head(Section::kLabel);
  file.Lines(
      {"SupportOS=WINXP,WIN7", "SupportMBModel=K4TR2", "RegAndOr=AND", "RegKey=SOFTWARE\\X"});
  // A second head must open a new record and start again at condition 0. Here RegKey goes to entry
  // 0, OR moves on, and RegSubkey goes to entry 1.
  file.Head(Section::kLabel);
  file.Lines({"RegKey=SOFTWARE\\Y", "RegAndOr=OR", "RegSubkey=VEN"});
  // Two labels give three records, because labels are numbered from 1 and entry 0 is not used for
  // them.
  ASSERT_EQ(file.records.g_LabelRecords.size(), 3u);
  const LabelRecord& first = file.records.g_LabelRecords[1];
  EXPECT_EQ(first.SupportOS, "WINXP,WIN7");
  // The list of systems is also kept as the label's tag, not just in its record.
  EXPECT_EQ(file.Element("lblText", 1).tag(), "WINXP,WIN7");
  EXPECT_EQ(first.SupportMBModel, "K4TR2");
  ASSERT_EQ(first.Reg.size(), 2u);
  EXPECT_EQ(first.Reg[1].RegKey, "SOFTWARE\\X");
  const LabelRecord& second = file.records.g_LabelRecords[2];
  ASSERT_EQ(second.Reg.size(), 2u);  // its counter started again at 0
  EXPECT_EQ(second.Reg[0].RegKey, "SOFTWARE\\Y");
  EXPECT_EQ(second.Reg[1].RegSubkey, "VEN");
  // This label has no Visible line, and a label created by its head alone stays hidden.
  EXPECT_FALSE(file.Element("lblText", 2).visible());
}

}  // namespace
}  // namespace cdmenu
