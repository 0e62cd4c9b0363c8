/*
 * Sends INI text through RunCheck and then checks the summary printed from what that left in
 * InstallSettings. The two steps share global state, so the check must run before PrintedSummary,
 * and a later RunCheck replaces what the earlier one kept. The golden files are the same ones that
 * the hand-filled records of the golden test must match, which ties the validators and the report
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "check/InstallSettings.h"
#include "summary/SummaryReport.h"
#include "summary/SummaryTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Step 3 on the fixture, then the summary as the loop prints it.
std::string SummaryOfFixture(const char* fixture, const char* name) {
  RunCheck(ReadTestFile(fixture), name);
  // An error here fails the test but does not stop it, so the caller still gets a summary to
  // compare.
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
    // The copy is taken after the first printing, so the comparison below shows that the second
    // printing left the record alone.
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
  // These two strings are named because the cases keep only pointers into them; they must live as
  // long as the table does.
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
    // FindLine gives lines.size() when the line is missing, so the assertion stops the test before
    // Slice starts from there.
    std::size_t at = FindLine(lines, c.Anchor);
    ASSERT_LT(at, lines.size()) << c.Ini;
    EXPECT_EQ(c.Want, Slice(lines, at, c.Want.size())) << c.Ini;
  }
}

TEST(PrintSummaryReport, NamesEachOfTheSixteenColours) {
  // The index is the colour number as it stands in an attribute.
  const char* const names[16] = {
      "Black",       "Blue",           "Green",        "Cyan",
      "Red",         "Magenta",        "Brown",        "Gray",
      "Light Black", "Bright Blue",    "Bright Green", "Bright Cyan",
      "Bright Red",  "Bright Magenta", "Yellow",       "White"};
  // Pads with blanks up to the width but does not cut a longer text: "Blue" at width 17 gets 13
  // blanks.
  auto pad = [](std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
  };
  struct Case {
    int Attribute;
    std::string Fore;
    std::string Back;
  };
  // The low four bits hold the foreground and the next three the background: 0x10 | 4 is 0x14, red
  // on blue.
  std::vector<Case> cases;
  // Every colour in front of blue; the eight that can stand behind, under
  // white (the high bit blinks, so a background stops at 7).
  for (int colour = 0; colour < 16; ++colour)
    cases.push_back({0x10 | colour, names[colour], "Blue"});
  // Here the background varies: 3 << 4 | 0x0F is 0x3F, white on cyan. The highest value is 0x7F,
  // so the blink column reads NO throughout.
  for (int colour = 0; colour < 8; ++colour)
    cases.push_back({(colour << 4) | 0x0F, "White", names[colour]});
  for (const Case& c : cases) {
    std::string ini =
        "[COLORS]\r\nTOPBOTTOM=" + std::to_string(c.Attribute) + "\r\n";
    RunCheck(ini);
    ASSERT_EQ(Lines{}, ValidatorErrors()) << ini;
    Lines lines = SplitCrLf(PrintedSummary());
    std::string want = "     " + pad("TOPBOTTOM", 15) + pad(c.Fore, 17) +
                       pad(c.Back, 18) + "     NO";
    EXPECT_LT(FindLine(lines, want), lines.size())
        << "attribute " << c.Attribute << " wants the row\n"
        << want;
  }
}

namespace {

// A clean floppy installation. Its [144] table of `floppyFiles` entries
// (at least 7) does not fit on the first page, so page 2 has counted
// 10 + floppyFiles lines when the programs to execute follow.
std::string PagedIni(int floppyFiles, int programs, int exitMessages) {
  // These headings are present in every text built here, each with one valid entry, so the checks
  // report no error and the page position depends on the three counts alone.
  std::string ini =
      "[TOPLINE]\r\nT\r\n[BOTLINE]\r\nB\r\n[TYPE]\r\nF\r\n[SIZE]\r\n1\r\n"
      "[SUBS]\r\nA\r\n[HFILES]\r\nC,1,A,F.TXT\r\n[144]\r\n";
  for (int i = 0; i < floppyFiles; ++i)
    ini += "C,1,1,F" + std::to_string(i) + ".TXT\r\n";
  // A count of zero leaves the heading out altogether. The report then prints its title and a
  // not-found text, which count 3 lines with the empty line above.
  if (programs > 0)
    ini += "[EXECUTE]\r\n";
  for (int i = 0; i < programs; ++i)
    ini += "%D:\\A\\P" + std::to_string(i) + ".EXE,V,Step\r\n";
  if (exitMessages > 0)
    ini += "[EXITMESSAGE]\r\n";
  for (int i = 0; i < exitMessages; ++i)
    ini += "Message " + std::to_string(i) + "\r\n";
  return ini;
}

}  // namespace

TEST(PrintSummaryReport, SectionsStartANewPageOnlyWhenTheyDoNotFit) {
  const std::string colours = "    Installation Program Color:";
  const std::string programs =
      "    Programs to be Executed From Within Installation Program:";
  const std::string messages = "    Exit Messages: ";
  struct Case {
    const char* What;
    std::string Ini;
    // A reference to one of the title strings above, which outlive the table.
    const std::string& Title;
    int WantPage;
  };
  // The first page break is already behind these sections. With 27 floppy files the count is 10 +
  // 27 = 37, and the missing program list brings it to 40. With 10 files it is 20, then 23, and
  // the colour section's 18 lines make 41.
  const Case cases[] = {
      // The colour table counts 16: from line 40 it passes 55, from 39 not.
      {"colours at 40", PagedIni(27, 0, 0), colours, 3},
      {"colours at 39", PagedIni(26, 0, 0), colours, 2},
      // Seven programs count 4 x 7 + 5 = 33: from 23 they pass 55.
      {"programs at 23", PagedIni(13, 7, 0), programs, 3},
      {"programs at 22", PagedIni(12, 7, 0), programs, 2},
      // At 41 after the colours, the exit messages count one more than
      // they hold: 14 pass 55, 13 do not.
      {"14 exit messages at 41", PagedIni(10, 0, 14), messages, 3},
      {"13 exit messages at 41", PagedIni(10, 0, 13), messages, 2},
  };
  const std::string pageTitle = std::string(31, ' ') + "INI Summary Report";
  const std::string fileLine = std::string(33, ' ') + "File: SETUP.INI";
  for (const Case& c : cases) {
    RunCheck(c.Ini);
    ASSERT_EQ(Lines{}, ReportedErrors()) << c.What;
    Lines lines = SplitCrLf(PrintedSummary());
    std::size_t at = FindLine(lines, c.Title);
    ASSERT_LT(at, lines.size()) << c.What;
    // The first page has no form feed before it, so the page number is one more than the form
    // feeds printed above the title.
    int page = 1 + static_cast<int>(std::count(
                       lines.begin(),
                       lines.begin() + static_cast<std::ptrdiff_t>(at), "\f"));
    EXPECT_EQ(c.WantPage, page) << c.What;
    ASSERT_GE(at, 5u) << c.What;
    // Five lines are exactly one page header, so a section that starts a page must have the whole
    // header directly above it.
    Lines before = Slice(lines, at - 5, 5);
    if (c.WantPage == 3) {
      EXPECT_EQ((Lines{"\f", pageTitle, fileLine, "", ""}), before) << c.What;
    } else {
      EXPECT_EQ((Lines{"", ""}), Lines(before.begin() + 3, before.end()))
          << c.What;
      EXPECT_NE("", before[2]) << c.What << ": two empty lines, not more";
    }
  }
}
