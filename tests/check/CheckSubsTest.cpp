#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "check/CheckSubs.h"
#include "check/DispatchTable.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "check/Structure.h"
#include "ini/LineList.h"

namespace {

using Messages = std::vector<std::string>;

}  // namespace

// Each case is [SUBS] on line 1 and one data line on line 2, the last line.
TEST(CheckSubs, ChecksAndStoresEachLine) {
  struct Case {
    std::string Line;
    Messages WantErrors;
    Messages WantStored;
  };
  const Case cases[] = {
      {"APPS", {}, {"APPS"}},
      {"ABCDEFGH", {}, {"ABCDEFGH"}},
      {"apps\\data", {}, {"APPS\\DATA"}},
      {"APPS\\\\DATA", {}, {"APPS\\\\DATA"}},
      {"", {}, {""}},
      {"ABCDEFGHI",
       {"2: Subdirectory is 9 characters long. Max length is 8. Error in line "
        "2"},
       {}},
      {"APPS\\ABCDEFGHI",
       {"2: Subdirectory is 9 characters long. Max length is 8. Error in line "
        "2."},
       {}},
      {"\\APPS",
       {"2: The first character of a subdirectory can not be a \"\\\". Error "
        "in line 2."},
       {}},
      {"APPS\\",
       {"2: The last character of a subdirectory can not be a \"\\\". Error in "
        "line 2"},
       {}},
      // Every group reports, so one line can draw several kinds of message.
      {"my file.txt",
       {"2: Character in position 3 is not a valid character. Error in line 2.",
        "2: Character in position 8 is not a valid character. Error in line 2.",
        "2: Subdirectory is 11 characters long. Max length is 8. Error in line "
        "2"},
       {}},
      // Upper-casing folds this letter to 9Ah, which is still not allowed.
      {"\x81",
       {"2: Character in position 1 is not a valid character. Error in line "
        "2."},
       {}},
  };
  for (const Case& c : cases) {
    const std::string ini = "[SUBS]\r\n" + c.Line + "\r\n";
    RunCheck(ini);
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
    EXPECT_EQ(c.WantStored, UpperTexts(InstallSettings.SubdirList)) << "INI:\n"
                                                                    << ini;
  }
}

// [SUBS], [AUTO], [CONFIG], [HFILES], the floppy lists and [EXECUTE] share
// one section walk; its cursor protocol is shown here, on [SUBS].
TEST(CheckSubs, WalksTheSectionUpToTheNextHeadingLine) {
  struct Case {
    std::string Ini;
    Messages WantErrors;
    Messages WantStored;
  };
  const Case cases[] = {
      // The next heading is validated with the right line numbers.
      {"[SUBS]\r\nAPPS\r\nDATA\r\n[AUTO]\r\nC:\\X\r\n",
       {"5: Use \"%D\" when specifying the destination drive. Error in line "
        "5."},
       {"APPS", "DATA"}},
      {"[SUBS]\r\n[AUTO]\r\nC:\\X\r\n",
       {"2: A heading follows [SUBS]. This occurs in line number 2",
        "3: Use \"%D\" when specifying the destination drive. Error in line "
        "3."},
       {}},
      // Empty lines are data lines, up to the end of the file.
      {"[SUBS]\r\nAPPS\r\n\r\nDATA\r\n", {}, {"APPS", "", "DATA"}},
      // An unknown bracketed line ends the section too.
      {"[SUBS]\r\nAPPS\r\n[FOO]\r\nWORD\r\n",
       {"4: Non heading occurred prior to first heading in line number 4"},
       {"APPS"}},
      {"[SUBS]\r\nA\r\n[TOPLINE]\r\nT\r\n[SUBS]\r\nB\r\nA\r\n",
       {},
       {"A", "B", "A"}},
      {"[SUBS]\r\nA\r\n[SUBS]\r\n",
       {"3: The heading [SUBS], was found on the last line of the file."},
       {"A"}},
      {"[SUBS]\r\n[SUBS]\r\n",
       {"2: A heading follows [SUBS]. This occurs in line number 2",
        "2: The heading [SUBS], was found on the last line of the file."},
       {}},
  };
  for (const Case& c : cases) {
    RunCheck(c.Ini);
    EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << c.Ini;
    EXPECT_EQ(c.WantStored, UpperTexts(InstallSettings.SubdirList)) << "INI:\n"
                                                                    << c.Ini;
  }
}

// Each heading of the shared walk names itself in its two section messages.
TEST(DataSections, EachHeadingHasItsOwnSectionMessages) {
  for (std::string name : {"SUBS", "AUTO", "CONFIG", "HFILES", "360", "720",
                           "120", "144", "EXECUTE"}) {
    RunCheck("[" + name + "]\r\n[" + name + "]\r\n");
    EXPECT_EQ((Messages{"2: A heading follows [" + name +
                            "]. This occurs in line number 2",
                        "2: The heading [" + name +
                            "], was found on the last line of the file."}),
              ValidatorErrors())
        << name;
  }
}

TEST(CheckSubs, StopsOnTheLastLineOfTheFile) {
  RunCheck("[SUBS]\r\nAPPS\r\nDATA\r\n");
  EXPECT_TRUE(LastLineReached);
  EXPECT_EQ(2u, LineList.Current);
  EXPECT_EQ(3, LineNumber);

  RunCheck("[TOPLINE]\r\nT\r\n[SUBS]\r\n");
  EXPECT_TRUE(LastLineReached);
  EXPECT_EQ(2u, LineList.Current) << "the cursor stays on the heading";
  EXPECT_EQ(3, LineNumber);
}
