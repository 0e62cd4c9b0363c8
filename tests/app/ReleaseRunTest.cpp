/*
 * Checks that one run leaves no state for the next. Both tests fill the shared globals with real
 * example files first, then compare what remains with start-up values, directly or through the
 * printed summary.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/RunCheck.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "ini/HeadingTable.h"
#include "ini/IniFileName.h"
#include "ini/LineList.h"
#include "summary/SummaryReport.h"

TEST(ReleaseRun, LeavesNothingOfTheLastCheckBehind) {
  RunAllSteps(ReadTestFile("../../examples/BROKEN.INI"), "BROKEN.INI");
  RunAllSteps(ReadTestFile("../../examples/SETUP.INI"), "SETUP.INI");
  // Without these two guards the checks after ReleaseRun could pass on globals that were never
  // filled.
  ASSERT_FALSE(InstallSettings == InstallSettingsRecord{});
  ASSERT_NE(0, HeadingLineTable[1]);

  ReleaseRun();
  EXPECT_TRUE(InstallSettings == InstallSettingsRecord{});
  EXPECT_EQ(0u, LineCount());
  EXPECT_TRUE(IniFileName.empty());
  EXPECT_EQ(0, ErrorCount);
  EXPECT_FALSE(FirstRun);
  for (std::int32_t line : HeadingLineTable)
    EXPECT_EQ(0, line);
}

TEST(ReleaseRun, AnEmptyFileAfterAFullOneSummarisesStartUpValues) {
  std::string afterFull;
  RunAllSteps(ReadTestFile("../../examples/SETUP.INI"), "SETUP.INI");
  {
    // This output is dropped; the braces end the capture before the next check starts.
    ReportCapture capture;
    PrintSummaryReport();
  }
  RunAllSteps("", "EMPTY.INI");
  {
    ReportCapture capture;
    PrintSummaryReport();
    afterFull = capture.Bytes;
  }
  // The same empty file checked with every field set by hand to its
  // start-up value must print the same summary.
  ReleaseRun();
  SetIniFile("EMPTY.INI", "EMPTY.INI");
  InstallSettings = InstallSettingsRecord{};
  ReportCapture capture;
  PrintSummaryReport();
  EXPECT_EQ(capture.Bytes, afterFull);
  // Equality alone would also hold for two blank reports, so one known sentence must appear.
  EXPECT_NE(std::string::npos, afterFull.find("No exit messages found."));
}
