/*
 * Checks the printed error report byte for byte: the page header, the line shown when nothing was
 * reported, the messages with their totals, and the page breaks. Each test resets the run and sets
 * the file name that the header shows, then captures the output. BeginErrorReport has to come
 * before the first report call and PrintErrorTotals after the last one.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "ini/IniFileName.h"
#include "ini/ReadIniFile.h"

namespace {

const char* const PageHeader =
    "                           Check INI - File: SETUP.INI\r\n"
    "                              Critical Error Check\r\n"
    "\r\n"
    "  Error\r\n"
    "  "
    "---------------------------------------------------------------------\r\n";

// Counts matches that do not overlap, since each search resumes past the last match. `part` must
// not be empty: an empty one would be found at the same place again and the loop would never end.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

}  // namespace

TEST(ErrorReport, PrintsTheNoErrorsLineWithoutTotals) {
  ReleaseRun();
  SetIniFile("SETUP.INI", "SETUP.INI");
  ReportCapture capture;
  BeginErrorReport();
  PrintErrorTotals();
  EXPECT_EQ(
      std::string(PageHeader) +
          "\r\n\r\n               N O    C R I T I C A L    E R R O R S    "
          "F O U N D\r\n\f\r\n",
      capture.Bytes);
}

TEST(ErrorReport, PrintsMessagesAsBuiltAndTheTotals) {
  ReleaseRun();
  SetIniFile("SETUP.INI", "SETUP.INI");
  LinesRead = 120;
  ReportCapture capture;
  BeginErrorReport();
  ReportRule(CheckRule::TitleTooLong, {80});
  ReportRule(CheckRule::HeadingFollowsHeading, {"[TOPLINE]"}, 7,
             LineEnd::FullStop);
  // This message is printed as it was passed in; the line number 9 given with it does not appear
  // in the report.
  ReportErrorAt(CheckRule::SizeHasCommas, "third", 9);
  PrintErrorTotals();
  EXPECT_EQ(
      std::string(PageHeader) +
          "  The title can be only 78 characters in length. The length is "
          "80\r\n"
          "  A heading follows [TOPLINE]. This occurs in line number 7.\r\n"
          "  third\r\n"
          "\r\n"
          "  TOTAL LINES SCANNED            : 120\r\n"
          "  NUMBER OF CRITICAL ERRORS FOUND: 3\r\n"
          "\f\r\n",
      capture.Bytes);
  EXPECT_EQ(3, ErrorCount);
}

TEST(ErrorReport, StartsANewPageWithTheFiftyFirstError) {
  for (int errors : {50, 51, 100, 101}) {
    ReleaseRun();
    SetIniFile("SETUP.INI", "SETUP.INI");
    ReportCapture capture;
    BeginErrorReport();
    for (int i = 1; i <= errors; ++i)
      ReportErrorAt(CheckRule::SizeHasCommas, "error " + std::to_string(i), i);
    PrintErrorTotals();
    // Rounds up to pages of 50 errors: 50 gives 99 / 50 = 1, 51 gives 100 / 50 = 2, and 101 gives
    // 150 / 50 = 3.
    std::size_t pages = static_cast<std::size_t>((errors + 49) / 50);
    EXPECT_EQ(pages, Count(capture.Bytes, "Critical Error Check")) << errors;
    // One form feed before each continuation page, one after the totals.
    EXPECT_EQ(pages, Count(capture.Bytes, "\f\r\n")) << errors;
    if (errors > 50) {
      EXPECT_NE(std::string::npos,
                capture.Bytes.find("  error 50\r\n\f\r\n" +
                                   std::string(PageHeader) + "  error 51\r\n"))
          << errors;
    } else {
      // On a single page the only form feed is the one after the totals, so the first one found
      // starts the last three bytes.
      EXPECT_EQ(capture.Bytes.find("\f"), capture.Bytes.size() - 3) << errors;
    }
  }
}

TEST(ErrorReport, CountsBeyondSixteenBits) {
  ReleaseRun();
  SetIniFile("SETUP.INI", "SETUP.INI");
  // 70000 lines are past 65535 and 40000 errors past 32767, so a 16-bit counter, or a signed one
  // for the errors, would print a different number.
  LinesRead = 70000;
  ReportCapture capture;
  BeginErrorReport();
  for (int i = 0; i < 40000; ++i)
    ReportErrorAt(CheckRule::SizeHasCommas, "e", 1);
  PrintErrorTotals();
  EXPECT_EQ(40000, ErrorCount);
  EXPECT_NE(std::string::npos,
            capture.Bytes.find("SCANNED            : 70000\r\n"));
  EXPECT_NE(std::string::npos, capture.Bytes.find("ERRORS FOUND: 40000\r\n"));
}
