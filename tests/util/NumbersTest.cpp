/*
 * Checks how text becomes a 32-bit integer and back, and how a value is cut to its signed low 16
 * bits. The parsing tests run tables of accepted and rejected text through one call and check both
 * the value and the error position.
 */
#include <gtest/gtest.h>

#include "util/Numbers.h"

TEST(ParseInteger, AcceptsWholeNumbers) {
  struct Case {
    const char* Text;
    std::int32_t Want;
  };
  // Hex digits fill the 32-bit pattern, so $FFFFFFFF is -1, while decimal must fit the signed
  // range.
  const Case cases[] = {
      {"0", 0},
      {"12", 12},
      {"  12", 12},
      {"+7", 7},
      {"-5", -5},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0002147483647", 2147483647},
      {"$FF", 255},
      {"$ff", 255},
      {"$1e", 30},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$000000001", 1},
      {"$80000000", -2147483647 - 1},
      {"$10001", 0x10001},
  };
  for (const Case& c : cases) {
    ParsedInteger parsed = ParseInteger(c.Text);
    EXPECT_EQ(0u, parsed.ErrorPos) << "text: '" << c.Text << "'";
    EXPECT_EQ(c.Want, parsed.Value) << "text: '" << c.Text << "'";
  }
}

TEST(ParseInteger, GivesThePositionOfTheFirstBadCharacter) {
  struct Case {
    const char* Text;
    std::size_t WantPos;
  };
  // Positions count from 1, and text that ends too early reports one past its end, so three blanks
  // give 4. In 2147483648 the tenth digit is the one that overflows.
  const Case cases[] = {
      {"", 1},
      {"   ", 4},
      {"-", 2},
      {"$", 2},
      {"+$", 3},
      {"12 ", 3},
      {"1 2", 2},
      {"12A", 3},
      {"TEN", 1},
      {"\t1", 1},
      {"1,200", 2},
      {"2147483648", 10},
      {"-2147483649", 11},
      {"99999999999", 10},
      {"$123456789", 10},
      {"$G", 2},
      {"--1", 2},
      {"$-1", 2},
  };
  for (const Case& c : cases) {
    ParsedInteger parsed = ParseInteger(c.Text);
    EXPECT_EQ(c.WantPos, parsed.ErrorPos) << "text: '" << c.Text << "'";
    // A failed parse also yields 0, so only ErrorPos tells it from a parsed "0".
    EXPECT_EQ(0, parsed.Value) << "text: '" << c.Text << "'";
  }
}

TEST(Low16, KeepsTheLowBitsAsASignedNumber) {
  EXPECT_EQ(1, Low16(0x10001));
  EXPECT_EQ(20, Low16(0x10014));
  // Bit 15 is the sign: 32768 - 65536 = -32768.
  EXPECT_EQ(-32768, Low16(0x8000));
  EXPECT_EQ(-1, Low16(0xFFFF));
  EXPECT_EQ(0, Low16(65536));
}

TEST(FormatInteger, WritesDecimalWithOptionalWidth) {
  EXPECT_EQ("0", FormatInteger(0));
  EXPECT_EQ("-5", FormatInteger(-5));
  EXPECT_EQ("123456", FormatInteger(123456));
  EXPECT_EQ(" 7", FormatInteger(7, 2));
  EXPECT_EQ("12", FormatInteger(12, 2));
  EXPECT_EQ("123", FormatInteger(123, 2));
  EXPECT_EQ("-1", FormatInteger(-1, 2));
}
