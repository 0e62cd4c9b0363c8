#include <gtest/gtest.h>

#include <string>

#include "ini/HeadingTable.h"

TEST(FindHeading, FindsEveryNameOfTheTableAndNothingElse) {
  for (std::size_t index = 1; index <= HeadingCount; ++index) {
    std::string_view name = HeadingTable[index];
    EXPECT_EQ(HeadingAt(index), FindHeading(name)) << name;
  }
  const char* others[] = {"",        "[",         "[]",   "[topline]",
                          "[SUBS] ", "SUBS",      "[360", "[EXITMESSAGES]",
                          "[EXIT]]", "[BACKUPEX]"};
  for (const char* text : others)
    EXPECT_EQ(HeadingId::None, FindHeading(text)) << text;
}
