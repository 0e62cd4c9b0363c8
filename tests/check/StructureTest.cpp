/*
 * Checks the rules about the file as a whole: required headings, text before the first heading,
 * unknown and lower-case headings, a heading on the last line, and floppy installations without a
 * floppy list. Most tests add lines to a complete small file, run the check, and compare the
 * messages, which carry their line number or "-" when they belong to no line. One test calls
 * CheckFloppyRule directly, after changing the settings that RunCheck left behind.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/Structure.h"
#include "ini/LineList.h"

namespace {

using Messages = std::vector<std::string>;

const char* const Required =
    "[TOPLINE]\r\nT\r\n[BOTLINE]\r\nB\r\n[TYPE]\r\nH\r\n[SIZE]\r\n1\r\n"
    "[SUBS]\r\nA\r\n[HFILES]\r\nC,1,A,F.TXT\r\n";

}  // namespace

TEST(CheckStructure, ReportsMissingHeadingsInIdOrder) {
  RunCheck(
      "[TOPLINE]\r\nT\r\n[BOTLINE]\r\nB\r\n[TYPE]\r\nH\r\n[SUBS]\r\nA\r\n");
  Messages errors = ReportedErrorsWithLines();
  // Only the first two messages matter here. The assertion stops the test before an index could
  // run past a shorter list.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ("-: The heading [SIZE] is missing. It is a required heading.",
            errors[0]);
  EXPECT_EQ("-: The heading [HFILES] is missing. It is a required heading.",
            errors[1]);
}

TEST(CheckStructure, AnEmptyFileLacksEverythingAndEndsTheWalkAtOnce) {
  RunCheck("");
  EXPECT_EQ(
      (Messages{
          "-: The heading [TOPLINE] is missing. It is a required heading.",
          "-: The heading [BOTLINE] is missing. It is a required heading.",
          "-: The heading [TYPE] is missing. It is a required heading.",
          "-: The heading [SIZE] is missing. It is a required heading.",
          "-: The heading [SUBS] is missing. It is a required heading.",
          "-: The heading [HFILES] is missing. It is a required heading.",
          "1: First line of SETUP.INI is NOT a heading.",
      }),
      ReportedErrorsWithLines());
}

TEST(DispatchHeadings, ReportsTextBeforeTheFirstHeadingButNotTheFirstLine) {
  RunCheck(std::string("; comment\r\nword\r\nanother\r\n") + Required,
           "SETUP.INI");
  Messages errors = ReportedErrorsWithLines();
  ASSERT_GE(errors.size(), 3u);
  EXPECT_EQ("1: First line of SETUP.INI is NOT a heading.", errors[0]);
  EXPECT_EQ("2: Non heading occurred prior to first heading in line number 2",
            errors[1]);
  EXPECT_EQ("3: Non heading occurred prior to first heading in line number 3",
            errors[2]);
}

TEST(DispatchHeadings, PassesOverUnknownHeadingsAndReportsTheirLines) {
  RunCheck(std::string(Required) +
           "[FOO]\r\nword\r\n[BAR] x\r\n\r\n[OVERWRITE]\r\n-O\r\n");
  EXPECT_EQ(
      (Messages{
          "14: Non heading occurred prior to first heading in line number 14",
          "16: Non heading occurred prior to first heading in line number 16",
      }),
      ReportedErrorsWithLines());
}

TEST(DispatchHeadings, UpperCasesEveryHeadingLineItDispatches) {
  RunCheck("[topline]\r\nT\r\n[Foo]\r\n[size]\r\n1\r\n");
  // RunCheck leaves the lines in the list, so the changed text can be read back. The value "T" and
  // the unknown [Foo] are there to show that headings change whether known or not.
  ASSERT_EQ(5u, LineCount());
  EXPECT_EQ("[TOPLINE]", LineText(0));
  EXPECT_EQ("T", LineText(1));
  EXPECT_EQ("[FOO]", LineText(2));
  EXPECT_EQ("[SIZE]", LineText(3));
  Messages errors = ReportedErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ("The heading [TOPLINE] is missing. It is a required heading.",
            errors[0])
      << "a lower-case heading is dispatched but not recorded";
}

TEST(CheckStructure, ReportsAHeadingOnTheLastLine) {
  RunCheck(std::string(Required) + "[EXIT]\r\n");
  Messages errors = ReportedErrorsWithLines();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ("13: Last line of SETUP.INI IS a heading and should NOT be.",
            errors[0]);
}

TEST(CheckFloppyRule, AppliesOnlyToFloppyInstallationsWithoutFloppyLists) {
  struct Case {
    char Type;
    std::string Extra;
    bool WantReport;
  };
  const Case cases[] = {
      {'F', "", true},
      {'H', "", false},
      {'\0', "", false},
      {'F', "[720]\r\nC,1,1,A.TXT\r\n", false},
  };
  for (const Case& c : cases) {
    RunCheck(std::string(Required) + c.Extra);
    // The type is set by hand because Required always says H, and the log is emptied so that only
    // what CheckFloppyRule reports is compared. The code 0 is what a refused [TYPE] value leaves.
    InstallSettings.InstallType = c.Type;
    ErrorLog.clear();
    {
      // The inner block ends the capture before the messages are compared.
      ReportCapture capture;
      CheckFloppyRule();
    }
    Messages want;
    if (c.WantReport) {
      want.push_back(
          "-: Floppy Installation allowed. No [360/120/720/144] headings "
          "found.");
    }
    EXPECT_EQ(want, ReportedErrorsWithLines())
        << "type " << c.Type << " extra " << c.Extra;
  }
}

TEST(CheckFloppyRule, AnyOneFloppyListIsEnough) {
  const std::string floppyInstall =
      "[TOPLINE]\r\nT\r\n[BOTLINE]\r\nB\r\n[TYPE]\r\nF\r\n[SIZE]\r\n1\r\n"
      "[SUBS]\r\nA\r\n[HFILES]\r\nC,1,A,F.TXT\r\n";
  const std::string rule =
      "-: Floppy Installation allowed. No [360/120/720/144] headings found.";
  struct Case {
    const char* List;
    Messages Want;
  };
  // Here the type comes from the file and the rule runs as part of the whole check. The case
  // without a list shows that the rule does report for this file, so the empty results of the
  // others mean something.
  const Case cases[] = {
      {"", {rule}},
      {"[360]\r\nC,1,1,A.TXT\r\n", {}},
      {"[120]\r\nC,1,1,A.TXT\r\n", {}},
      {"[720]\r\nC,1,1,A.TXT\r\n", {}},
      {"[144]\r\nC,1,1,A.TXT\r\n", {}},
  };
  for (const Case& c : cases) {
    RunCheck(floppyInstall + c.List);
    EXPECT_EQ(c.Want, ReportedErrorsWithLines()) << "list: " << c.List;
  }
}
