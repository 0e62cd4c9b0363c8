/*
 * Pins down the order of the color names and the check of [COLORS] lines. Each INI text goes
 * through RunCheck, and then the errors and the whole ColorValues array are compared, so a value
 * written to a wrong slot fails as well. The last test also reads the shared cursor state, which
 * decides where the check of the next heading goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/CheckColors.h"
#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/Structure.h"
#include "ini/LineList.h"

namespace {

using Messages = std::vector<std::string>;

using ColorArray = std::array<std::int16_t, ColorVariableCount + 1>;

// The index is the variable's position in ColorVariableTable, counted from 1 because slot 0 holds
// an empty name: DefaultsWith(6, 113) sets INPUTDATA.
ColorArray DefaultsWith(std::size_t index, std::int16_t value) {
  ColorArray colors = DefaultColorValues;
  colors[index] = value;
  return colors;
}

const std::string OutOfRange =
    "2: Color attribute is not in range (1 to 255). Error in line 2.";
const std::string Invalid =
    "2: The color attribute is invalid. Error in line 2.";
const std::string MissingEquals =
    "2: Color line missing \"=\". This occurs in line number 2.";
const std::string NoMatch =
    "2: Can not match color variable. This occurs in line number 2.";

}  // namespace

// The position of a name is also its index into ColorValues, so reordering the table would move
// the stored attributes.
TEST(ColorVariableTable, NamesTheThirteenVariablesInOrder) {
  EXPECT_EQ((std::array<std::string_view, ColorVariableCount + 1>{
                "", "TOPBOTTOM", "BACKDROP", "INSTRUCTIONS", "F10", "INPUTTEXT",
                "INPUTDATA", "EXTRACTTEXT", "DRIVESBOX", "DRIVELIGHT",
                "CHANGEDRIVE", "ERRORS", "MESSAGES", "EXITMSG"}),
            ColorVariableTable);
}

// Each case is "[COLORS]" on line 1 and one data line on line 2.
TEST(CheckColors, ChecksEachLineAndStoresItsAttribute) {
  struct Case {
    std::string Line;
    Messages WantErrors;
    ColorArray WantColors;
  };
  const ColorArray defaults = DefaultColorValues;
  // The "=" is checked first, then the name, then the value, and the first failure ends the line:
  // "PURPLE=999" reports only the name. The range applies to the whole number, not to its low 16
  // bits, so 65537 is rejected although those bits are 1. The value is everything after the first
  // "=", which makes "31=5" invalid. "=113" matches nothing, despite the empty name in slot 0.
  const Case cases[] = {
      {"INPUTDATA=113", {}, DefaultsWith(6, 113)},
      {"inputdata = 113", {}, DefaultsWith(6, 113)},
      {"F10=$1e", {}, DefaultsWith(4, 30)},
      {"TOPBOTTOM=1", {}, DefaultsWith(1, 1)},
      {"EXITMSG=255", {}, DefaultsWith(13, 255)},
      {"ERRORS=0", {OutOfRange}, defaults},
      {"ERRORS=256", {OutOfRange}, defaults},
      {"ERRORS=-5", {OutOfRange}, defaults},
      {"ERRORS=65537", {OutOfRange}, defaults},
      {"ERRORS=$FFFFFFFF", {OutOfRange}, defaults},
      {"ERRORS=12A", {Invalid}, defaults},
      {"ERRORS=", {Invalid}, defaults},
      {"ERRORS=$", {Invalid}, defaults},
      {"TOPBOTTOM=31=5", {Invalid}, defaults},
      {"ERRORS=1 2", {Invalid}, defaults},
      {"INPUTDATA 113", {MissingEquals}, defaults},
      {"", {MissingEquals}, defaults},
      {"INPUT DATA=113", {NoMatch}, defaults},
      {"=113", {NoMatch}, defaults},
      {"PURPLE=5", {NoMatch}, defaults},
      {"ERRORSX=5", {NoMatch}, defaults},
      {"PURPLE=999", {NoMatch}, defaults},
  };
  for (const Case& c : cases) {
    const std::string ini = "[COLORS]\r\n" + c.Line + "\r\n";
    RunCheck(ini);
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
    EXPECT_EQ(c.WantColors, InstallSettings.ColorValues) << "INI:\n" << ini;
  }
}

TEST(CheckColors, TheLastGoodAssignmentOfAVariableWins) {
  // The second [COLORS] heading does not put back the defaults, so ERRORS (11) keeps 2 while
  // MESSAGES (12) gets 3.
  RunCheck("[COLORS]\r\nERRORS=1\r\nERRORS=2\r\n[COLORS]\r\nMESSAGES=3\r\n");
  ColorArray want = DefaultsWith(11, 2);
  want[12] = 3;
  EXPECT_EQ(want, InstallSettings.ColorValues);

  RunCheck("[COLORS]\r\nERRORS=1\r\nERRORS=300\r\nnonsense\r\nBACKDROP=7\r\n");
  EXPECT_EQ(
      (Messages{
          "3: Color attribute is not in range (1 to 255). Error in line 3.",
          "4: Color line missing \"=\". This occurs in line number 4.",
      }),
      ValidatorErrors());
  want = DefaultsWith(11, 1);
  want[2] = 7;
  EXPECT_EQ(want, InstallSettings.ColorValues);
}

TEST(CheckColors, FollowsTheCursorProtocol) {
  RunCheck("[TOPLINE]\r\nT\r\n[COLORS]\r\n");
  EXPECT_EQ(
      Messages{"3: The heading [COLORS], was found on the last line of the "
               "file."},
      ValidatorErrors());
  EXPECT_TRUE(LastLineReached);
  EXPECT_EQ(2u, LineList.Current);

  // The empty section is reported at the heading that follows it, and that heading must not be
  // skipped.
  RunCheck("[COLORS]\r\n[TOPLINE]\r\nT\r\n");
  EXPECT_EQ(
      Messages{"2: A heading follows [COLORS]. This occurs in line number 2"},
      ValidatorErrors());
  EXPECT_EQ("T", InstallSettings.Title) << "the next heading is validated";

  RunCheck("[COLORS]\r\nERRORS=1\r\n[TOPLINE]\r\nT\r\n");
  EXPECT_EQ(Messages{}, ValidatorErrors());
  EXPECT_EQ("T", InstallSettings.Title);

  RunCheck("[COLORS]\r\nERRORS=1\r\nERRORS=0\r\n");
  EXPECT_EQ(
      Messages{"3: Color attribute is not in range (1 to 255). Error in line "
               "3."},
      ValidatorErrors())
      << "the last line is checked like the others";
  EXPECT_TRUE(LastLineReached);
  EXPECT_EQ(2u, LineList.Current);
  EXPECT_EQ(3, LineNumber);
}
