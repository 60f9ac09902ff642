/*
 * Pins the exact text that the number formatters return: general text with up to fifteen
 * significant digits, exponents of at least two digits, fixed decimals, and zero-padded uppercase
 * hexadecimal.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

namespace cdmenu {
namespace {

TEST(NumberTextTest, GeneralTextHasFifteenDigitsAndATwoDigitExponent) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.5, "0.5"},        {2.25, "2.25"},          {1.0 / 3, "0.333333333333333"}, {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"}, {-2.5e300, "-2.5E+300"}, {123456.789, "123456.789"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << c.value;
}

TEST(NumberTextTest, ExponentsOfThreeDigitsLoseOnlyLeadingZeros) {
  EXPECT_EQ(TwoDigitExponent("1E+020"), "1E+20");
  EXPECT_EQ(TwoDigitExponent("1.5E-007"), "1.5E-07");
  EXPECT_EQ(TwoDigitExponent("2.5E+300"), "2.5E+300");
  // Two digits are the floor: +05 keeps its zero, and text without an exponent comes back
  // unchanged.
  EXPECT_EQ(TwoDigitExponent("1E+05"), "1E+05");
  EXPECT_EQ(TwoDigitExponent("0.5"), "0.5");
}

TEST(NumberTextTest, FixedAndHex) {
  EXPECT_EQ(FixedText(1.25, 1), "1.2");  // round half to even, as printf
  EXPECT_EQ(FixedText(3.96, 1), "4.0");
  EXPECT_EQ(FixedText(7, 0), "7");
  EXPECT_EQ(HexText(0x800C0005u, 8), "800C0005");
  // 0x2F needs two digits, so six zeros go in front.
  EXPECT_EQ(HexText(0x2Fu, 8), "0000002F");
  EXPECT_EQ(HexText(0, 1), "0");
}

}  // namespace
}  // namespace cdmenu
