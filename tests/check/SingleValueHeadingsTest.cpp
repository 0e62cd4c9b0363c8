/*
 * Runs small INI files through the whole check and compares the messages and the stored setting
 * for the headings that take one value. Most tests build a file, call RunCheck, then read the
 * messages through ValidatorErrors and the kept value through Stored. Two tests also look at where
 * the walk through the lines stopped, using LineList.Current, LineNumber and LastLineReached.
 * These and InstallSettings are globals left by the last RunCheck, so they must be read before the
 * next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/SingleValueHeadings.h"
#include "check/Structure.h"
#include "ini/LineList.h"

namespace {

using Messages = std::vector<std::string>;

// What each heading keeps, as text; "<0>" is the InstallType of code 0.
std::string Stored(std::string_view heading) {
  // A reference to the global record, so the result reflects the latest RunCheck.
  const InstallSettingsRecord& s = InstallSettings;
  if (heading == "[TOPLINE]")
    return s.Title;
  if (heading == "[BOTLINE]")
    return s.CompanyLine;
  if (heading == "[TYPE]") {
    return s.InstallType == '\0' ? "<0>" : std::string(1, s.InstallType);
  }
  if (heading == "[SIZE]")
    return std::to_string(s.RequiredSize);
  if (heading == "[DISPLAYSUB]")
    return std::string(1, s.DisplaySub);
  if (heading == "[OVERWRITE]")
    return s.OverwriteParam;
  // A heading with no branch above fails the test here, so that the empty string returned next
  // cannot pass for an empty stored value.
  ADD_FAILURE() << "no field for " << heading;
  return "";
}

// The longest title or company line that is accepted; X79 is the shortest that is refused.
const std::string X78(78, 'x');
const std::string X79(79, 'x');

}  // namespace

// Each case is the heading on line 1 and its value on line 2, the last line.
TEST(SingleValueHeadings, ChecksAndStoresEachValue) {
  struct Case {
    std::string Heading;
    std::string Value;
    Messages WantErrors;
    std::string WantStored;
  };
  const std::string typeError =
      "2: The TYPE of installation MUST be H or F. Error in line 2.";
  const std::string sizeFormat =
      "2: The size entered is not in the proper format.";
  const std::string displayError = "2: DISPLAYSUB must be be Y or N.";
  // The cases sit on the edges of each rule. 2147483647 is the largest signed 32-bit number and is
  // kept, while one more is a format error. "$FF" is read as hexadecimal, 15 * 16 + 15 = 255.
  // "abc," is wrong in two ways but draws only the comma message. The 15 characters of
  // "-ABCDEFGHIJKLMN" are cut to 12 without a message.
  const Case cases[] = {
      {"[TOPLINE]", "My Application 2.0", {}, "My Application 2.0"},
      {"[TOPLINE]", X78, {}, X78},
      {"[TOPLINE]",
       X79,
       {"2: The title can be only 78 characters in length. The length is 79"},
       ""},
      {"[TOPLINE]",
       "[Beta] edition",
       {"2: A heading follows [TOPLINE]. This occurs in line number 2."},
       ""},
      {"[BOTLINE]", "Example Software Ltd.", {}, "Example Software Ltd."},
      {"[BOTLINE]", X78, {}, X78},
      {"[BOTLINE]",
       X79,
       {"2: The company line can be only 78 characters in length. The length "
        "is 79"},
       ""},
      {"[TYPE]", "H", {}, "H"},
      {"[TYPE]", "F", {}, "F"},
      {"[TYPE]", "h", {typeError}, "<0>"},
      {"[TYPE]", "f", {typeError}, "<0>"},
      {"[TYPE]", "HF", {typeError}, "<0>"},
      {"[TYPE]", "", {typeError}, "<0>"},
      {"[SIZE]", "1200000", {}, "1200000"},
      {"[SIZE]", "2147483647", {}, "2147483647"},
      {"[SIZE]", "-5", {}, "-5"},
      {"[SIZE]", "$FF", {}, "255"},
      {"[SIZE]", "$ff", {}, "255"},
      {"[SIZE]", "1,200,000", {"2: The size can not have COMMAS."}, "0"},
      {"[SIZE]", "abc,", {"2: The size can not have COMMAS."}, "0"},
      {"[SIZE]", "12 00", {sizeFormat}, "0"},
      {"[SIZE]", "12x", {sizeFormat}, "0"},
      {"[SIZE]", "2147483648", {sizeFormat}, "0"},
      {"[SIZE]", "", {sizeFormat}, "0"},
      {"[DISPLAYSUB]", "Y", {}, "Y"},
      {"[DISPLAYSUB]", "y", {displayError}, "N"},
      {"[DISPLAYSUB]", "YES", {displayError}, "N"},
      {"[DISPLAYSUB]", "", {displayError}, "N"},
      {"[OVERWRITE]", "-Y", {}, "-Y"},
      {"[OVERWRITE]", "", {}, ""},
      {"[OVERWRITE]", "-ABCDEFGHIJKLMN", {}, "-ABCDEFGHIJK"},
  };
  for (const Case& c : cases) {
    const std::string ini = c.Heading + "\r\n" + c.Value + "\r\n";
    RunCheck(ini);
    // These files lack most required headings, yet a good value expects an empty list:
    // ValidatorErrors leaves out the messages about missing headings.
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
    // After a refused value this is the setting a run starts with, not one left by the case
    // before: "$ff" stores 255, and the next case, "1,200,000", must show 0.
    EXPECT_EQ(c.WantStored, Stored(c.Heading)) << "INI:\n" << ini;
  }
}

TEST(SingleValueHeadings, EachHeadingHasItsOwnMessages) {
  struct Case {
    std::string Heading;
    std::string ValidValue;
    std::string LastLine;
    std::string HeadingFollows;
    std::string DuplicateLine;
  };
  // The texts are compared whole, with their uneven endings: the message for a following heading
  // ends in a full stop for [TOPLINE], [OVERWRITE] and [BACKUPEXT], but not for the other five.
  const Case cases[] = {
      {"[TOPLINE]", "T",
       "The heading [TOPLINE], was found on the last line of the file.",
       "A heading follows [TOPLINE]. This occurs in line number 2.",
       "There can only be ONE title line. Error in line 3"},
      {"[BOTLINE]", "B",
       "The heading [BOTLINE], was found on the last line of the file.",
       "A heading follows [BOTLINE]. This occurs in line number 2",
       "There can only be ONE company line. Error in line 3"},
      {"[TYPE]", "H",
       "The heading [TYPE], was found on the last line of the file.",
       "A heading follows [TYPE]. This occurs in line number 2",
       "There can only be ONE installation type line. Error in line 3"},
      {"[SIZE]", "1",
       "The heading [SIZE], was found on the last line of the file.",
       "A heading follows [SIZE]. This occurs in line number 2",
       "There can only be ONE required size line. Error in line 3"},
      {"[DISPLAYSUB]", "Y",
       "The heading [DISPLAYSUB], was found on the last line of the file.",
       "A heading follows [DISPLAYSUB]. This occurs in line number 2",
       "There can only be ONE display sub line. Error in line 3"},
      {"[OVERWRITE]", "-O",
       "The heading [OVERWRITE], was found on the last line of the file.",
       "A heading follows [OVERWRITE]. This occurs in line number 2.",
       "There can only be ONE overwrite line. Error in line 3"},
      {"[EXIT]", "%D:\\APP",
       "The heading [EXIT], was found on the last line of the file.",
       "A heading follows [EXIT]. This occurs in line number 2",
       "There can only be ONE Exit Path line. Error in line 3"},
      {"[BACKUPEXT]", "BAK",
       "The heading [BACKUPEXT], was found on the last line of the file.",
       "A heading follows [BACKUPEXT]. This occurs in line number 2.",
       "There can only be ONE Backup Extension line. Error in line 3"},
  };
  for (const Case& c : cases) {
    RunCheck(c.Heading + "\r\n");
    EXPECT_EQ(Messages{"1: " + c.LastLine}, ValidatorErrors()) << c.Heading;
    RunCheck(c.Heading + "\r\n[PAUSE]\r\nP\r\n");
    EXPECT_EQ(Messages{"2: " + c.HeadingFollows}, ValidatorErrors())
        << c.Heading;
    RunCheck(c.Heading + "\r\n" + c.ValidValue + "\r\nagain\r\n");
    EXPECT_EQ(Messages{"3: " + c.DuplicateLine}, ValidatorErrors())
        << c.Heading;
  }
}

// The cursor protocol is the same for every single-value heading, so it is
// shown once, on [SIZE] and [TOPLINE].
TEST(SingleValueHeadings, AHeadingOnTheLastLineIsReportedOnceAndEndsTheWalk) {
  RunCheck("[TOPLINE]\r\nT\r\n[SIZE]\r\n");
  EXPECT_EQ(
      Messages{
          "3: The heading [SIZE], was found on the last line of the file."},
      ValidatorErrors());
  EXPECT_TRUE(LastLineReached);
  EXPECT_EQ(2u, LineList.Current);
  EXPECT_EQ(3, LineNumber);
  EXPECT_EQ("0", Stored("[SIZE]"));
}

TEST(SingleValueHeadings, AHeadingRightAfterTheHeadingIsValidatedNext) {
  // The line after [SIZE] must not be used up as its value. If it were, [TOPLINE] would never be
  // dispatched and its title would not be stored.
  RunCheck("[SIZE]\r\n[TOPLINE]\r\nMy App\r\n");
  EXPECT_EQ(
      Messages{"2: A heading follows [SIZE]. This occurs in line number 2"},
      ValidatorErrors());
  EXPECT_EQ("My App", Stored("[TOPLINE]"));
}

TEST(SingleValueHeadings, ReportsEveryExtraLineUpToTheNextHeading) {
  RunCheck("[SIZE]\r\n100\r\nx\r\n\r\n[BOTLINE]\r\n[TOPLINE]\r\nT\r\n");
  EXPECT_EQ((Messages{
                "3: There can only be ONE required size line. Error in line 3",
                "4: There can only be ONE required size line. Error in line 4",
                "6: A heading follows [BOTLINE]. This occurs in line number 6",
            }),
            ValidatorErrors())
      << "an empty extra line is an extra line; a line in brackets ends them";
  EXPECT_EQ("100", Stored("[SIZE]"));
  EXPECT_EQ("T", Stored("[TOPLINE]"));
}

TEST(SingleValueHeadings, ExtraLinesRunningToTheEndStopPastTheLastLine) {
  RunCheck("[SIZE]\r\n100\r\nx\r\ny\r\n");
  EXPECT_EQ((Messages{
                "3: There can only be ONE required size line. Error in line 3",
                "4: There can only be ONE required size line. Error in line 4",
            }),
            ValidatorErrors());
  // Four lines have the indexes 0 to 3, so 4 is one past the last. LastLineReached stays false
  // here, unlike in the test where a heading stands on the last line.
  EXPECT_EQ(4u, LineList.Current);
  EXPECT_EQ(5, LineNumber);
  EXPECT_FALSE(LastLineReached);
}

TEST(SingleValueHeadings, ARepeatedHeadingChangesTheFieldOnlyWithAGoodValue) {
  struct Case {
    std::string Ini;
    std::string Heading;
    std::string WantStored;
  };
  // An empty title counts as a good value and clears the first one, while a heading in place of
  // the value leaves the first one alone. [TYPE] follows the second rule too: only a bad value
  // resets it.
  const Case cases[] = {
      {"[TOPLINE]\r\nFirst\r\n[TOPLINE]\r\nSecond\r\n", "[TOPLINE]", "Second"},
      {"[TOPLINE]\r\nFirst\r\n[TOPLINE]\r\n" + X79 + "\r\n", "[TOPLINE]",
       "First"},
      {"[TOPLINE]\r\nFirst\r\n[TOPLINE]\r\n\r\n", "[TOPLINE]", ""},
      {"[TOPLINE]\r\nFirst\r\n[TOPLINE]\r\n[SIZE]\r\n1\r\n", "[TOPLINE]",
       "First"},
      {"[SIZE]\r\n5\r\n[SIZE]\r\n1,000\r\n", "[SIZE]", "5"},
      {"[DISPLAYSUB]\r\nY\r\n[DISPLAYSUB]\r\nN\r\n", "[DISPLAYSUB]", "N"},
      {"[DISPLAYSUB]\r\nY\r\n[DISPLAYSUB]\r\nn\r\n", "[DISPLAYSUB]", "Y"},
      // A bad type forgets the good one before it.
      {"[TYPE]\r\nF\r\n[TYPE]\r\nh\r\n", "[TYPE]", "<0>"},
      {"[TYPE]\r\nF\r\n[TYPE]\r\n[SIZE]\r\n1\r\n", "[TYPE]", "F"},
  };
  for (const Case& c : cases) {
    RunCheck(c.Ini);
    EXPECT_EQ(c.WantStored, Stored(c.Heading)) << "INI:\n" << c.Ini;
  }
}
