/*
 * Covers two sections that each hold a single value, [EXIT] and [BACKUPEXT]. Each INI text is run
 * through RunCheck, and then the errors and the stored string are compared without changing case.
 * A rejected value leaves the setting as it was, so after one bad section the tests expect the
 * start-up value: an empty exit path or "#@%" as the extension.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/CheckExitBackupExt.h"
#include "check/CheckMessages.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"

namespace {

using Messages = std::vector<std::string>;

// Without a ":" this is the only error; the later checks of the path do not run.
const std::string DriveMissing =
    "2: Exit path MUST include a drive, no \":\" was found. Error in line 2.";
const std::string UsePlaceholder =
    "2: Use \"%D\" when specifying a exit drive. Error in line 2.";
const std::string NoBackslash =
    "2: Exit path's subdirectory MUST start with a \"\\\". Error in line 2.";

}  // namespace

// Each case is "[EXIT]" on line 1 and its value on line 2, the last line.
TEST(CheckExit, ChecksTheDriveAndEveryCharacterOfThePath) {
  struct Case {
    std::string Value;
    Messages WantErrors;
    std::string WantExitPath;
  };
  // 4 + 96 gives 100 characters. The path is accepted without an error, but only its first 80 are
  // stored.
  const std::string valid100 = "%D:\\" + std::string(96, 'A');
  // The %D may stand anywhere, so "C:\%D" passes. A missing placeholder does not stop the checks,
  // so "C:APP" reports two errors. BadChar takes the position counted after the colon, then the
  // line: in "\MY APP" the blank is character 4. "%D:" has nothing after the colon and needs no
  // backslash.
  const Case cases[] = {
      {"%D:\\INSTALL\\APP", {}, "%D:\\INSTALL\\APP"},
      {"%d:\\install\\app", {}, "%d:\\install\\app"},
      {"C:\\%D", {}, "C:\\%D"},
      {"%D:", {}, "%D:"},
      {"%D:\\APP\\\\SUB\\", {}, "%D:\\APP\\\\SUB\\"},
      {"%D:\\AVERYLONGDIRECTORYNAME", {}, "%D:\\AVERYLONGDIRECTORYNAME"},
      {valid100, {}, valid100.substr(0, 80)},
      {"C:\\APP", {UsePlaceholder}, ""},
      {"%D\\APP", {DriveMissing}, ""},
      {"APP", {DriveMissing}, ""},
      {"", {DriveMissing}, ""},
      {"%D:APP", {NoBackslash}, ""},
      {"%D:\\MY APP", {BadChar(4, 2)}, ""},
      {"%D:\\APP.DIR", {BadChar(5, 2)}, ""},
      {"%D:\\A:B", {BadChar(3, 2)}, ""},
      {"C:APP", {UsePlaceholder, NoBackslash}, ""},
      {"C:\\A B.C", {UsePlaceholder, BadChar(3, 2), BadChar(5, 2)}, ""},
  };
  for (const Case& c : cases) {
    const std::string ini = "[EXIT]\r\n" + c.Value + "\r\n";
    RunCheck(ini);
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
    EXPECT_EQ(c.WantExitPath, InstallSettings.ExitPath) << "INI:\n" << ini;
  }
}

// Each case is "[BACKUPEXT]" on line 1 and its value on line 2.
TEST(CheckBackupExt, ChecksLengthThenEveryCharacter) {
  struct Case {
    std::string Value;
    Messages WantErrors;
    std::string WantBackupExt;
  };
  // An empty value is valid and replaces "#@%". Every bad character is reported, not just the
  // first: "a.:" gives positions 2 and 3.
  const Case cases[] = {
      {"BAK", {}, "BAK"},
      {"bak", {}, "bak"},
      {"", {}, ""},
      {"$$$", {}, "$$$"},
      {"BACK",
       {"2: Backup Extension can be only 3 characters in length. The length is "
        "4"},
       "#@%"},
      {"B.K", {BadChar(2, 2)}, "#@%"},
      {"a.:", {BadChar(2, 2), BadChar(3, 2)}, "#@%"},
  };
  for (const Case& c : cases) {
    const std::string ini = "[BACKUPEXT]\r\n" + c.Value + "\r\n";
    RunCheck(ini);
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
    EXPECT_EQ(c.WantBackupExt, InstallSettings.BackupExt) << "INI:\n" << ini;
  }
}

TEST(CheckBackupExt, ATooLongValueStillHasItsExtraLinesReported) {
  RunCheck("[BACKUPEXT]\r\nBAK\r\n[BACKUPEXT]\r\nBACK\r\nOLD\r\n");
  EXPECT_EQ(
      (Messages{
          "4: Backup Extension can be only 3 characters in length. The "
          "length is 4",
          "5: There can only be ONE Backup Extension line. Error in line 5",
      }),
      ValidatorErrors());
  EXPECT_EQ("BAK", InstallSettings.BackupExt);
}

TEST(CheckExitBackupExt, KeepTheLastGoodValueOrTheStartUpOne) {
  struct Case {
    std::string Ini;
    std::string WantExitPath;
    std::string WantBackupExt;
  };
  // A later good section replaces the value, a later bad one does not. The last row has an empty
  // line as its second value, which counts as good and clears OLD.
  const Case cases[] = {
      {"[TOPLINE]\r\nT\r\n", "", "#@%"},
      {"[EXIT]\r\n%D:\\A\r\n[EXIT]\r\nC:\\B\r\n", "%D:\\A", "#@%"},
      {"[EXIT]\r\n%D:\\A\r\n[EXIT]\r\n%D:\\B\r\n", "%D:\\B", "#@%"},
      {"[BACKUPEXT]\r\nOLD\r\n[BACKUPEXT]\r\nB.K\r\n", "", "OLD"},
      {"[BACKUPEXT]\r\nOLD\r\n[BACKUPEXT]\r\n\r\n", "", ""},
  };
  for (const Case& c : cases) {
    RunCheck(c.Ini);
    EXPECT_EQ(c.WantExitPath, InstallSettings.ExitPath) << "INI:\n" << c.Ini;
    EXPECT_EQ(c.WantBackupExt, InstallSettings.BackupExt) << "INI:\n" << c.Ini;
  }
}
