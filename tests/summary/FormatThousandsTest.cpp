/*
 * Checks the comma grouping on both sides of the first comma, 999 and 1,000, and up to
 * 2,147,483,647, the largest 32-bit signed value.
 */
#include <gtest/gtest.h>

#include "summary/FormatThousands.h"

TEST(FormatThousands, PutsACommaBetweenGroupsOfThreeDigits) {
  struct Case {
    std::int32_t Value;
    const char* Want;
  };
  const Case cases[] = {
      {1, "1"},
      {999, "999"},
      {1000, "1,000"},
      {1200, "1,200"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {12345678, "12,345,678"},
      {999999999, "999,999,999"},
      {1000000000, "1,000,000,000"},
      {2147483647, "2,147,483,647"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, FormatThousands(c.Value)) << c.Value;
}
