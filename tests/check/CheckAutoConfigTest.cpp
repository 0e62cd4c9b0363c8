/*
 * Runs short INI texts through the check and compares the reported errors with what is left in the
 * global InstallSettings for [AUTO] and [CONFIG]. RunCheck comes first in each case, and the
 * errors and settings read after it have to belong to that run alone. Stored lines pass through
 * UpperTexts before they are compared, so these tables do not pin down their letter case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/CheckAutoConfig.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"

namespace {

using Messages = std::vector<std::string>;

// The "2: " in front is the line the error is reported at; the message text names the line a
// second time.
const std::string PathDrive =
    "2: Use \"%D\" when specifying a drive in the PATH. Error in line 2.";
const std::string DestinationDrive =
    "2: Use \"%D\" when specifying the destination drive. Error in line 2.";

}  // namespace

// Each case is [AUTO] on line 1 and one data line on line 2, the last line.
TEST(CheckAuto, ChecksAndListsEachLine) {
  // In this table a line is either reported or listed: where WantErrors has an entry, WantListed
  // is empty.
  struct Case {
    std::string Line;
    Messages WantErrors;
    Messages WantListed;
  };
  // PATH before the "=" selects the PATH message, even inside a longer word: "SET TEMPPATH=C:\TMP"
  // gets it. "PATH C:\DOS" has no "=" and gets the destination message. A drive later in the list
  // is accepted, as in "%D:\APP;C:\DOS", and "\APP" passes because it names no drive.
  const Case cases[] = {
      {"ECHO OFF", {}, {"ECHO OFF"}},
      {"", {}, {""}},
      {"path=c:\\dos", {PathDrive}, {}},
      {"PATH=%D:\\APP;C:\\DOS", {}, {"PATH=%D:\\APP;C:\\DOS"}},
      {"path=%d:\\app", {}, {"PATH=%D:\\APP"}},
      {"SET PATH=\\APP", {}, {"SET PATH=\\APP"}},
      {"SET TEMP=C:\\TMP", {DestinationDrive}, {}},
      {"SET TEMP=%D:\\TMP", {}, {"SET TEMP=%D:\\TMP"}},
      {"SET TEMPPATH=C:\\TMP", {PathDrive}, {}},
      // Only the text after the first "=" of a PATH line is looked at.
      {"C:\\DOS\\PATH=%D:\\BIN", {}, {"C:\\DOS\\PATH=%D:\\BIN"}},
      {"C:\\PATH.BAT =X", {}, {"C:\\PATH.BAT =X"}},
      {"PATH C:\\DOS", {DestinationDrive}, {}},
      {"%D:\\APP\\GO.BAT", {}, {"%D:\\APP\\GO.BAT"}},
  };
  for (const Case& c : cases) {
    const std::string ini = "[AUTO]\r\n" + c.Line + "\r\n";
    RunCheck(ini);
    // All rows share these assertions, so the INI text is what tells a failing row from the
    // others.
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
    EXPECT_EQ(c.WantListed, UpperTexts(InstallSettings.AutoLines)) << "INI:\n"
                                                                   << ini;
  }
}

// Each case is [CONFIG] on line 1 and one data line on line 2, the last line.
TEST(CheckConfig, ChecksEachLineAndKeepsTheNumbers) {
  // The numbers are signed 16-bit and are compared even when an error is expected, since a
  // rejected number can still be stored.
  struct Case {
    std::string Line;
    Messages WantErrors;
    Messages WantListed;
    std::int16_t WantBuffers;
    std::int16_t WantFiles;
  };
  // Text that is no number is reported with this message and leaves 0.
  const std::string buffersInvalid =
      "2: The number in the BUFFERS = is invalid. Error in line 2.";
  // A number that is not positive is stored as well as reported: BUFFERS=-5 leaves -5.
  const std::string buffersNotPositive =
      "2: Buffers have to be greater than 0. Error in line 2.";
  const std::string filesInvalid =
      "2: The number in the FILES = is invalid. Error in line 2.";
  const std::string filesNotPositive =
      "2: Files have to be greater than 0. Error in line 2.";
  // "$" starts a hexadecimal number: $14 is 20. 65556 is 65536 + 20, so 20 is kept; $FFFF8 keeps
  // FFF8, which is -8 as a signed value. A BUFFERS or FILES line with "=" sets a number and is not
  // listed, while "BUFFERS 20" without one is listed like any other line.
  const Case cases[] = {
      {"BUFFERS=20", {}, {}, 20, 0},
      {"BUFFERS = 20", {}, {}, 20, 0},
      {"buffers=$14", {}, {}, 20, 0},
      {"BUFFERS=0", {buffersNotPositive}, {}, 0, 0},
      {"BUFFERS=-5", {buffersNotPositive}, {}, -5, 0},
      {"BUFFERS=", {buffersInvalid}, {}, 0, 0},
      {"BUFFERS=TEN", {buffersInvalid}, {}, 0, 0},
      {"BUFFERS=2 0", {buffersInvalid}, {}, 0, 0},
      // Only the low 16 bits are kept, and they are what must be above 0.
      {"BUFFERS=65556", {}, {}, 20, 0},
      {"BUFFERS=$10014", {}, {}, 20, 0},
      {"BUFFERS=32768", {buffersNotPositive}, {}, -32768, 0},
      {"BUFFERS=65535", {buffersNotPositive}, {}, -1, 0},
      {"BUFFERS=65536", {buffersNotPositive}, {}, 0, 0},
      {"FILES=30", {}, {}, 0, 30},
      {"FILES=0", {filesNotPositive}, {}, 0, 0},
      {"FILES=X", {filesInvalid}, {}, 0, 0},
      {"FILES=$FFFF8", {filesNotPositive}, {}, 0, -8},
      {"FILES BUFFERS=5", {}, {}, 5, 0},
      {"BUFFERS 20", {}, {"BUFFERS 20"}, 0, 0},
      {"DEVICE=C:\\DOS\\ANSI.SYS", {DestinationDrive}, {}, 0, 0},
      {"device=%d:\\dos\\ansi.sys", {}, {"DEVICE=%D:\\DOS\\ANSI.SYS"}, 0, 0},
      {"BREAK=ON", {}, {"BREAK=ON"}, 0, 0},
      {"", {}, {""}, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string ini = "[CONFIG]\r\n" + c.Line + "\r\n";
    RunCheck(ini);
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
    EXPECT_EQ(c.WantListed, UpperTexts(InstallSettings.ConfigLines)) << "INI:\n"
                                                                     << ini;
    EXPECT_EQ(c.WantBuffers, InstallSettings.BuffersValue) << "INI:\n" << ini;
    EXPECT_EQ(c.WantFiles, InstallSettings.FilesValue) << "INI:\n" << ini;
  }
}

// Unlike the line lists, the two numbers do not carry over from one [CONFIG] section to the next.
TEST(CheckConfig, TheLastNumberOfTheLastSectionWins) {
  struct Case {
    std::string Ini;
    std::int16_t WantBuffers;
    std::int16_t WantFiles;
  };
  // In the second row the invalid X replaces the earlier 20 with 0. In the third, the new heading
  // clears both numbers and only FILES is set again, so BUFFERS ends at 0.
  const Case cases[] = {
      {"[CONFIG]\r\nFILES=20\r\nFILES=40\r\n", 0, 40},
      {"[CONFIG]\r\nBUFFERS=20\r\nBUFFERS=X\r\n", 0, 0},
      {"[CONFIG]\r\nBUFFERS=20\r\nFILES=30\r\n[CONFIG]\r\nFILES=50\r\n", 0, 50},
      // A second section with no data lines still starts both numbers again.
      {"[CONFIG]\r\nBUFFERS=20\r\n[CONFIG]\r\n[AUTO]\r\nECHO\r\n", 0, 0},
  };
  for (const Case& c : cases) {
    RunCheck(c.Ini);
    EXPECT_EQ(c.WantBuffers, InstallSettings.BuffersValue) << "INI:\n" << c.Ini;
    EXPECT_EQ(c.WantFiles, InstallSettings.FilesValue) << "INI:\n" << c.Ini;
  }
}

TEST(CheckAutoConfig, SectionsAppendToTheirOwnListsInFileOrder) {
  // The headings alternate so that a list emptied by its second heading, or a line put in the
  // other section's list, would show.
  RunCheck(
      "[AUTO]\r\nECHO OFF\r\n[CONFIG]\r\nBREAK=ON\r\n[AUTO]\r\nCLS\r\n"
      "[CONFIG]\r\nSHELL=%D:\\COMMAND.COM\r\n");
  EXPECT_EQ((Messages{"ECHO OFF", "CLS"}),
            UpperTexts(InstallSettings.AutoLines));
  EXPECT_EQ((Messages{"BREAK=ON", "SHELL=%D:\\COMMAND.COM"}),
            UpperTexts(InstallSettings.ConfigLines));
}
