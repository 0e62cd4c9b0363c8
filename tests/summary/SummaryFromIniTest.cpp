#include <gtest/gtest.h>

#include "TestSupport.h"
#include "check/InstallSettings.h"
#include "summary/SummaryReport.h"
#include "summary/SummaryTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Step 3 on the fixture, then the summary as the loop prints it.
std::string SummaryOfFixture(const char* fixture, const char* name) {
  RunCheck(ReadTestFile(fixture), name);
  EXPECT_EQ(Lines{}, ReportedErrors()) << fixture;
  return PrintedSummary();
}

}  // namespace

TEST(PrintSummaryReport, CompleteInstallationMatchesGolden) {
  ExpectGolden("summary/complete.txt",
               SummaryOfFixture("summary/complete.ini", "LEDGER.INI"));
}

TEST(PrintSummaryReport, RequiredHeadingsOnlyMatchesGolden) {
  ExpectGolden("summary/required-only.txt",
               SummaryOfFixture("summary/required-only.ini", "TINY.INI"));
}

TEST(PrintSummaryReport, PrintingTwiceGivesTheSameBytesAndChangesNothing) {
  for (const char* fixture :
       {"summary/complete.ini", "summary/required-only.ini"}) {
    std::string first = SummaryOfFixture(fixture, "SETUP.INI");
    InstallSettingsRecord kept = InstallSettings;
    EXPECT_EQ(first, PrintedSummary()) << fixture;
    EXPECT_TRUE(kept == InstallSettings) << fixture;
  }
}

TEST(PrintSummaryReport, PrintsInvalidEntryForHeadingsKeptWithoutAValue) {
  struct Case {
    const char* Ini;
    const char* Anchor;  // the first line of the section as printed
    Lines Want;          // from the anchor on
  };
  const std::string longTitle = "[TOPLINE]\r\n" + std::string(79, 'X') + "\r\n";
  const std::string longMessage =
      "[EXITMESSAGE]\r\n" + std::string(81, 'M') + "\r\n";
  const Case cases[] = {
      {longTitle.c_str(),
       "    Title:",
       {"    Title:", "     Invalid entry or no entry found."}},
      {"[TYPE]\r\nh\r\n",
       "    Installation Type: Invalid entry or no entry found.",
       {"    Installation Type: Invalid entry or no entry found."}},
      {"[SIZE]\r\n1,000\r\n",
       "    Required Disk Size: Invalid entry or no entry found.",
       {"    Required Disk Size: Invalid entry or no entry found."}},
      {"[SUBS]\r\nMY.DIR\r\n",
       "     Subdirectories to be Created:",
       {"     Subdirectories to be Created:",
        "    Invalid entry or no entry found."}},
      // A rejected BUFFERS line keeps its negative number, which lists nothing.
      {"[CONFIG]\r\nBUFFERS=-5\r\n",
       "    Modifications to CONFIG.SYS:",
       {"    Modifications to CONFIG.SYS:",
        "     Invalid entry or no entry found."}},
      {"[HFILES]\r\nE,1,APP,APP.TXT\r\n",
       "    Hard Disk Installation:",
       {"    Hard Disk Installation:",
        "     Invalid entry or no entry found."}},
      {"[EXECUTE]\r\nSETUP.DOC,V,\r\n",
       "    Programs to be Executed From Within Installation Program:",
       {"    Programs to be Executed From Within Installation Program:",
        "     Invalid entry or no entry found."}},
      {longMessage.c_str(),
       "    Exit Messages: No exit messages found.",
       {"    Exit Messages: No exit messages found.", "\f"}},
  };
  for (const Case& c : cases) {
    RunCheck(c.Ini);
    EXPECT_NE(Lines{}, ReportedErrors()) << c.Ini;
    Lines lines = SplitCrLf(PrintedSummary());
    std::size_t at = FindLine(lines, c.Anchor);
    ASSERT_LT(at, lines.size()) << c.Ini;
    EXPECT_EQ(c.Want,
              Lines(lines.begin() + static_cast<std::ptrdiff_t>(at),
                    lines.begin() + static_cast<std::ptrdiff_t>(std::min(
                                        lines.size(), at + c.Want.size()))))
        << c.Ini;
  }
}
