/*
 * Feeds fixed inputs to the text and number helpers and compares exact results; no test depends on
 * another. Searches count positions from 1 and give 0 for not found. Values that cannot be
 * converted are refused in two ways: a false return that leaves the target as it was, or a
 * RunError whose number tells the cause.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include "common/run_error.h"

namespace cdmenu {
namespace {

TEST(TrimTest, RemovesBlanksOnlyFromBothEnds) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\tx\t"), "\tx\t");  // tabs are not blanks
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(InStrTest, PositionsAreOneBasedAndCaseRulesDiffer) {
  EXPECT_EQ(InStr("WIN2K8R2,WIN2K8", "WIN2K8"), 1u);
  // The third argument sets where the search begins, but the result still counts from the start of
  // the text: 6, not 3.
  EXPECT_EQ(InStr("abcabc", "c", 4), 6u);
  EXPECT_EQ(InStr("abc", "C"), 0u);
  EXPECT_EQ(InStrI("PCI\\VEN_8086", "ven_8086"), 5u);
  EXPECT_EQ(InStr("abc", ""), 1u);  // an empty search text is found at once
  EXPECT_EQ(InStr("", ""), 1u);
  EXPECT_EQ(InStr("abc", "a", 5), 0u);
  EXPECT_EQ(InStrRev("a.b.ini", "."), 4u);
}

TEST(RightTest, KeepsTheLastCharactersOrAllOfAShortText) {
  EXPECT_EQ(Right("manual.pdf", 3), "pdf");
  EXPECT_EQ(Right("ab", 3), "ab");
  EXPECT_EQ(Right("abc", 3), "abc");
  EXPECT_EQ(Right("", 3), "");
}

struct NumberCase {
  const char* text;
  double value;
};

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheLongestDecimalBeginning) {
  EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().value);
}

// Blanks, tabs and line breaks between digits are passed over, so 1, 2 and 3 join to 123. D marks
// an exponent just as e does, while an e with no digits after it is dropped and leaves 5. A text
// that does not begin with a number gives 0, not an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberTest,
    ::testing::Values(NumberCase{"2 880", 2880}, NumberCase{"12px", 12}, NumberCase{"abc", 0},
                      NumberCase{"", 0}, NumberCase{"  -3.5", -3.5}, NumberCase{"+7", 7},
                      NumberCase{"1e3", 1000}, NumberCase{"1D2", 100}, NumberCase{"5e", 5},
                      NumberCase{".5", 0.5}, NumberCase{"1\t2\n3", 123}, NumberCase{"-", 0},
                      NumberCase{"3,5", 3}, NumberCase{"&H10", 0}, NumberCase{"0x1F", 0}));

TEST(IsNumericTest, WholeTextMustBeANumber) {
  EXPECT_TRUE(IsNumeric(" 1 "));
  EXPECT_TRUE(IsNumeric("-0.5"));
  EXPECT_FALSE(IsNumeric("12px"));
  EXPECT_FALSE(IsNumeric(""));
  EXPECT_FALSE(IsNumeric("True"));
}

TEST(SwitchValueTest, NumbersOrTheExactWordTrue) {
  EXPECT_TRUE(SwitchValue("True"));
  EXPECT_TRUE(SwitchValue("1"));
  EXPECT_TRUE(SwitchValue(" -1 "));
  EXPECT_FALSE(SwitchValue("0"));
  EXPECT_FALSE(SwitchValue("true"));
  EXPECT_FALSE(SwitchValue("Yes"));
  EXPECT_FALSE(SwitchValue("on"));
  EXPECT_FALSE(SwitchValue(""));
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  int32_t out = 99;
  ASSERT_TRUE(RoundToInt32(2.5, &out));
  EXPECT_EQ(out, 2);
  ASSERT_TRUE(RoundToInt32(3.5, &out));
  EXPECT_EQ(out, 4);
  ASSERT_TRUE(RoundToInt32(-2.5, &out));
  EXPECT_EQ(out, -2);
  ASSERT_TRUE(RoundToInt32(2.51, &out));
  EXPECT_EQ(out, 3);
}

TEST(RoundingTest, OutOfRangeLeavesTheTargetUnchanged) {
  int16_t small = 7;
  // The range check applies to the rounded value, so -32768.5 fits although it lies below the
  // lowest int16_t before rounding.
  EXPECT_FALSE(RoundToInt16(32767.5, &small));  // rounds to 32768
  EXPECT_EQ(small, 7);
  EXPECT_TRUE(RoundToInt16(-32768.5, &small));  // rounds to -32768 (even)
  EXPECT_EQ(small, -32768);
  int32_t wide = 7;
  EXPECT_FALSE(RoundToInt32(2147483648.0, &wide));
  EXPECT_EQ(wide, 7);
  EXPECT_THROW(RoundToInt32OrThrow(1e12), RunError);
}

TEST(SingleBackslashTest, FirstDoubledBackslashAfterTheStart) {
  EXPECT_EQ(SingleBackslash("D:\\\\autorun.ini"), "D:\\autorun.ini");
  EXPECT_EQ(SingleBackslash("D:\\a\\\\b\\\\c.ini"), "D:\\a\\b\\\\c.ini");  // only the first
  // The two backslashes that open a network path must stay, so the search starts behind them; the
  // next case shows a later pair still being reduced.
  EXPECT_EQ(SingleBackslash("\\\\server\\cd\\a.ini"), "\\\\server\\cd\\a.ini");
  EXPECT_EQ(SingleBackslash("\\\\server\\cd\\\\a.ini"), "\\\\server\\cd\\a.ini");
}

TEST(NumStrTest, BlankStandsForThePlusSign) {
  EXPECT_EQ(NumStr(1LL), " 1");
  EXPECT_EQ(NumStr(0LL), " 0");
  EXPECT_EQ(NumStr(-53LL), "-53");
  EXPECT_EQ(NumStr(0.5), " .5");
  EXPECT_EQ(NumStr(-0.25), "-.25");
  EXPECT_EQ(NumStr(2.25), " 2.25");
  EXPECT_EQ(NumStr(2880.0), " 2880");
}

TEST(HiveFromTextTest, DecimalAndHexadecimal) {
  EXPECT_EQ(HiveFromText("&H80000001"), 0x80000001u);
  EXPECT_EQ(HiveFromText("&h80000002"), 0x80000002u);
  // A negative decimal stands for the same 32 bits read without a sign: -2147483646 + 4294967296 =
  // 2147483650, which is 0x80000002.
  EXPECT_EQ(HiveFromText("-2147483646"), 0x80000002u);
  EXPECT_EQ(HiveFromText(" 5 "), 5u);
}

TEST(HiveFromTextTest, NonNumbersRaiseTypeMismatch) {
  for (const char* text : {"HKEY_CURRENT_USER", "", "&H", "&HXYZ", "12px"}) {
    try {
      HiveFromText(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), kErrTypeMismatch) << text;
    }
  }
  try {
    // This value is well formed but needs 33 bits, so it raises overflow and not a type mismatch.
    HiveFromText("&H123456789");
    ADD_FAILURE() << "no error for nine hex digits";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrOverflow);
  }
}

}  // namespace
}  // namespace cdmenu
