#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/RunCheck.h"
#include "ini/HeadingTable.h"
#include "ini/HeadingsReport.h"
#include "ini/IniFileName.h"

namespace {

std::string HeadingsPage(std::string_view name) {
  SetIniFile(name, name);
  ReportCapture capture;
  PrintHeadingsCheck();
  return capture.Bytes;
}

}  // namespace

TEST(PrintHeadingsCheck, PrintsTwentyRowsInFixedColumns) {
  ReleaseRun();
  HeadingLineTable[1] = 1;
  HeadingLineTable[20] = 12345;
  std::vector<std::string> lines = SplitCrLf(HeadingsPage("SETUP.INI"));
  ASSERT_EQ(26u, lines.size());
  EXPECT_EQ(std::string(27, ' ') + "Check INI - File: SETUP.INI", lines[0]);
  EXPECT_EQ(std::string(34, ' ') + "Headings Check", lines[1]);
  EXPECT_EQ("", lines[2]);
  EXPECT_EQ(std::string(10, ' ') + "  Heading           Status", lines[3]);
  EXPECT_EQ(std::string(10, ' ') + std::string(11, '-') + std::string(9, ' ') +
                std::string(26, '-'),
            lines[4]);
  EXPECT_EQ("          [TOPLINE]           Heading found at line number 1",
            lines[5]);
  EXPECT_EQ("          [BOTLINE]           HEADING NOT FOUND.", lines[6]);
  EXPECT_EQ("          [EXITMESSAGE]       Heading found at line number 12345",
            lines[24]);
  EXPECT_EQ("\f", lines[25]);
  for (std::size_t row = 5; row < 25; ++row) {
    EXPECT_EQ(std::string(10, ' '), lines[row].substr(0, 10)) << row;
    EXPECT_NE(' ', lines[row][30]) << "status starts in column 31, row " << row;
    EXPECT_EQ(' ', lines[row][29]) << row;
  }
}

TEST(PrintHeadingsCheck, CentresTheTitleOnHalfItsLengthRoundedDown) {
  struct Case {
    const char* Name;
    std::size_t Blanks;
  };
  const Case cases[] = {
      {"ABCDEFGH", 27},
      {"SETUP.INI", 27},
      {"ABCDEFGHIJ", 26},
      {"0123456789012345678901234567890123456789", 11},
  };
  for (const Case& c : cases) {
    ReleaseRun();
    std::string first = SplitCrLf(HeadingsPage(c.Name)).at(0);
    EXPECT_EQ(std::string(c.Blanks, ' ') + "Check INI - File: " + c.Name, first)
        << c.Name;
  }
}
