/*
 * Checks the lines of the file lists: [HFILES], whose entries name a destination directory, and
 * the floppy headings, whose entries name a destination disk. Each INI text is run through
 * RunCheck; the errors are then compared in order, and the list in InstallSettings is flattened by
 * Stored into texts that can be compared at once. The message builders take the heading's name
 * because both kinds of list report the same texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "check/CheckFileLists.h"
#include "check/CheckMessages.h"
#include "check/ErrorReport.h"
#include "check/InstallSettings.h"
#include "util/Strings.h"

namespace {

using Messages = std::vector<std::string>;

// Entries as "action|source|destination|file".
Messages Stored(const EntryList<HardDiskFileEntry>& list) {
  // The action is read from the entry's line, while destination and file come from functions that
  // take the whole entry. A wrong start position kept in an entry therefore shows up as a wrong
  // text here.
  Messages texts;
  for (const HardDiskFileEntry& e : list) {
    texts.push_back(std::string(1, EntryAction(e.Line)) + "|" +
                    std::to_string(e.SourceDisk) + "|" +
                    UpperCase(EntryDestination(e)) + "|" +
                    UpperCase(EntryFileName(e)));
  }
  return texts;
}
// The overload for floppy entries prints the destination as a number, since it is a disk and not a
// directory.
Messages Stored(const EntryList<FloppyFileEntry>& list) {
  Messages texts;
  for (const FloppyFileEntry& e : list) {
    texts.push_back(std::string(1, EntryAction(e.Line)) + "|" +
                    std::to_string(e.SourceDisk) + "|" +
                    std::to_string(e.DestinationDisk) + "|" +
                    UpperCase(EntryFileName(e)));
  }
  return texts;
}

// The texts both kinds of list share, for the heading's name, on line 2.
std::string FirstChar(const std::string& name) {
  // This error does not end the line: the disk fields are still checked after it.
  return "2: First character of " + name +
         " data line must be an \"E\" or \"C\". Error in line 2.";
}
// The count is the number found in the whole line. Reading goes on after this error, so others may
// follow it.
std::string Commas(const std::string& name, int count) {
  return "2: " + name + " data lines require 3 commas. " +
         std::to_string(count) + " commas found. Error in line 2.";
}
// This one ends the line, so no disk or file error comes after it.
std::string SecondChar(const std::string& name) {
  return "2: Second character " + name +
         " data line is not a comma. Error in line 2.";
}
std::string NotPositive(const std::string& name) {
  return "2: Source disk in " + name +
         " data line must be greater than 0. Error in line 2.";
}
std::string NotExe(const std::string& name) {
  return "2: File in " + name + " data line not an EXE. Error in line 2.";
}
// The two texts for unreadable disk numbers do not name the heading, so they are constants and not
// functions.
const std::string SourceInvalid =
    "2: The Source Disk is invalid. Error in line 2.";
const std::string DestinationInvalid =
    "2: The Destination Disk is invalid. Error in line 2.";

const std::string Hf = "HFILES";

}  // namespace

// Each case is [HFILES] on line 1 and one data line on line 2, the last line.
TEST(CheckHFiles, ChecksAndStoresEachLine) {
  // WantErrors is in the order of reporting, and a line with any error leaves WantStored empty.
  struct Case {
    std::string Line;
    Messages WantErrors;
    Messages WantStored;
  };
  // Seven names of 8 characters and one more: 64 characters in all.
  std::string path;
  // Seven times 9 characters with the backslash is 63, and the E makes 64. No single name exceeds
  // 8, so the path is valid and only the cut to 60 characters on storing is tested.
  for (int i = 0; i < 7; ++i)
    path += "DDDDDDDD\\";
  path += "E";
  // Without an action the comma count and second character are not reported: "X1,APPS,A.EXE" has
  // both wrong, yet gives only the first-character and source errors. A bad source disk ends the
  // line. File names are cut to 13 characters. In the long rows, 2 + 236 + 7 puts the file after
  // 245 bytes, so README.TXT just fits in 255; with 240 blanks only 6 bytes are left, hence
  // README; with 246 the file is empty.
  const Case cases[] = {
      {"C,1,APPS,README.TXT", {}, {"C|1|APPS|README.TXT"}},
      {"e,1,util,setup.exe", {}, {"E|1|UTIL|SETUP.EXE"}},
      {"C, 2 ,APPS\\DATA,X.DAT", {}, {"C|2|APPS\\DATA|X.DAT"}},
      {"C,1,,README.TXT", {}, {"C|1||README.TXT"}},
      {"C,1,A\\\\B,X", {}, {"C|1|A\\\\B|X"}},
      {"E,1,APPS,SETUP.EXEX", {}, {"E|1|APPS|SETUP.EXEX"}},
      {"C,1,APPS,ABCDEFGHIJKLMNOPQRST", {}, {"C|1|APPS|ABCDEFGHIJKLM"}},
      {"C,1," + path + ",X", {}, {"C|1|" + path.substr(0, 60) + "|X"}},
      // Disk numbers keep their low 16 bits, which must be above 0.
      {"C,65537,APPS,X", {}, {"C|1|APPS|X"}},
      {"C,$10001,APPS,X", {}, {"C|1|APPS|X"}},
      {"C,0,APPS,X", {NotPositive(Hf)}, {}},
      {"C,-3,APPS,X", {NotPositive(Hf)}, {}},
      {"C,32768,APPS,X", {NotPositive(Hf)}, {}},
      {"C,65536,APPS,X", {NotPositive(Hf)}, {}},
      {"C,A,APPS,X", {SourceInvalid}, {}},
      {"C,1 2,APPS,X", {SourceInvalid}, {}},
      {"C,,APPS,X", {SourceInvalid}, {}},
      // Without an action the fields are still read; the file is not checked.
      {"", {FirstChar(Hf), SourceInvalid}, {}},
      {"X,1,APPS,A.TXT", {FirstChar(Hf)}, {}},
      {"X1,APPS,A.EXE", {FirstChar(Hf), SourceInvalid}, {}},
      {"Z,0,APPS,X", {FirstChar(Hf), NotPositive(Hf)}, {}},
      {"c1,2,APPS,X", {SecondChar(Hf)}, {}},
      {"CX1,APPS,A", {Commas(Hf, 2), SecondChar(Hf)}, {}},
      {"C", {Commas(Hf, 0), SecondChar(Hf)}, {}},
      // A source disk that no comma follows is read as empty.
      {"C,1", {Commas(Hf, 1), SourceInvalid}, {}},
      // With two commas the destination is empty and the file follows.
      {"C,1,UTIL", {Commas(Hf, 2)}, {}},
      {"E,1,UTIL", {Commas(Hf, 2), NotExe(Hf)}, {}},
      {"C,1,A,B,C.TXT", {Commas(Hf, 4)}, {}},
      {"E,1,A,B,C.TXT", {Commas(Hf, 4), NotExe(Hf)}, {}},
      // Commas on both sides of a sixteen-character boundary, and many.
      {"C,1,APPS\\DATA\\AB,X", {}, {"C|1|APPS\\DATA\\AB|X"}},
      {"C,1,APPS\\DATA\\ABC,X", {}, {"C|1|APPS\\DATA\\ABC|X"}},
      {"C,1,A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q.TXT", {Commas(Hf, 18)}, {}},
      // The entry keeps where its texts start in the line, up to its last
      // byte of 255 (a longer line is cut there).
      {"C," + std::string(236, ' ') + "1,APPS,README.TXT",
       {},
       {"C|1|APPS|README.TXT"}},
      {"C," + std::string(246, ' ') + "1,APPS,", {}, {"C|1|APPS|"}},
      {"C," + std::string(240, ' ') + "1,APPS,README.TXT",
       {},
       {"C|1|APPS|README"}},
      {"E,1,APPS,README.TXT", {NotExe(Hf)}, {}},
      {"E,1,APPS,SETUP", {NotExe(Hf)}, {}},
      {"E,1,APPS,OLD.EXE\\SETUP", {NotExe(Hf)}, {}},
      // The destination stops the line after its first group that reports.
      {"C,1,\\APPS,X",
       {"2: The first character of a subdirectory can not be a \"\\\". Error "
        "in line 2."},
       {}},
      {"C,1,APPS\\,X",
       {"2: The last character of a subdirectory can not be a \"\\\". Error in "
        "line 2"},
       {}},
      {"C,1,\\MY DIR\\,X",
       {"2: The first character of a subdirectory can not be a \"\\\". Error "
        "in line 2."},
       {}},
      {"C,1, APPS,X", {BadChar(1, 2)}, {}},
      {"C,1,MY LONG DIR.X,X",
       {BadChar(3, 2), BadChar(8, 2), BadChar(12, 2)},
       {}},
      {"E,1,MY.D,X", {BadChar(3, 2)}, {}},
      {"C,1,ABCDEFGHI,X",
       {"2: Subdirectory is 9 characters long. Max length is 8. Error in line "
        "2"},
       {}},
      {"C,1,APPS\\ABCDEFGHI,X",
       {"2: Subdirectory is 9 characters long. Max length is 8. Error in line "
        "2."},
       {}},
      {"C,1,ABCDEFGHI\\ABCDEFGHI,X",
       {"2: Subdirectory is 9 characters long. Max length is 8. Error in line "
        "2.",
        "2: Subdirectory is 9 characters long. Max length is 8. Error in line "
        "2."},
       {}},
  };
  // With and without a line end: a line may end the file's bytes (an empty
  // one then is no line).
  for (std::string_view lineEnd : {"\r\n", ""}) {
    for (const Case& c : cases) {
      // With no line end an empty data line adds no bytes after the heading, so its expected
      // errors would not apply.
      if (c.Line.empty() && lineEnd.empty())
        continue;
      const std::string ini = "[HFILES]\r\n" + c.Line + std::string(lineEnd);
      RunCheck(ini);
      // The same expectations hold for both line ends, so the end of the file's bytes must act
      // like the end of a line.
      EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
      EXPECT_EQ(c.WantStored, Stored(InstallSettings.HardDiskFiles)) << "INI:\n"
                                                                     << ini;
    }
  }
}

// Each case is [360] on line 1 and one data line on line 2, the last line.
TEST(CheckFloppyList, ChecksAndStoresEachLine) {
  // Both disk numbers are part of the stored text, so a mix-up of source and destination would be
  // seen.
  struct Case {
    std::string Line;
    Messages WantErrors;
    Messages WantStored;
  };
  // The heading is also the name that the messages carry.
  const std::string t = "360";
  // Blanks around disk numbers are ignored, while a blank inside the file name is kept: "C, 3 , 4
  // ,A B" stores "A B". 65556 is 65536 + 20, so it is stored as disk 20. A bad source ends the
  // line before the destination is read: "C,1" gives no destination error. In the long rows, 4 +
  // 239 + 2 is 245, which leaves exactly the 10 bytes of README.TXT; with 249 blanks the file is
  // empty.
  const Case cases[] = {
      {"C,1,2,README.TXT", {}, {"C|1|2|README.TXT"}},
      {"e,12,14,install.exe", {}, {"E|12|14|INSTALL.EXE"}},
      {"C, 3 , 4 ,A B", {}, {"C|3|4|A B"}},
      {"C,1,2,ABCDEFGHIJKLMNOPQRST", {}, {"C|1|2|ABCDEFGHIJKLM"}},
      {"C,65537,65556,X", {}, {"C|1|20|X"}},
      {"C,0,1,X", {NotPositive(t)}, {}},
      {"C,1,0,X", {NotPositive(t)}, {}},
      {"C,1,-1,X", {NotPositive(t)}, {}},
      {"C,1,32768,X", {NotPositive(t)}, {}},
      {"C,X,1,X", {SourceInvalid}, {}},
      {"C,1,X,X", {DestinationInvalid}, {}},
      {"C,1,,X", {DestinationInvalid}, {}},
      {"C,1,2 3,X", {DestinationInvalid}, {}},
      // No comma follows the destination disk, so it is read as empty.
      {"C,1,2", {Commas(t, 2), DestinationInvalid}, {}},
      {"C,1", {Commas(t, 1), SourceInvalid}, {}},
      {"", {FirstChar(t), SourceInvalid}, {}},
      {"X,1,2,A.TXT", {FirstChar(t)}, {}},
      {"X,0,2,A", {FirstChar(t), NotPositive(t)}, {}},
      {"C1,2,3,X", {SecondChar(t)}, {}},
      {"C,1,2,A,B", {Commas(t, 4)}, {}},
      {"E,1,2,READ.ME", {NotExe(t)}, {}},
      {"E,1,2,INSTALL.EXE", {}, {"E|1|2|INSTALL.EXE"}},
      // The file name is found again after the third comma, wherever the
      // line's 255 bytes put it.
      {"C,1," + std::string(239, ' ') + "2,README.TXT",
       {},
       {"C|1|2|README.TXT"}},
      {"C,1," + std::string(249, ' ') + "2,", {}, {"C|1|2|"}},
      {"C, 1" + std::string(12, ' ') + ",2,README.TXT",
       {},
       {"C|1|2|README.TXT"}},
  };
  for (std::string_view lineEnd : {"\r\n", ""}) {
    for (const Case& c : cases) {
      // As for [HFILES], the empty line exists only when a line end follows it.
      if (c.Line.empty() && lineEnd.empty())
        continue;
      const std::string ini = "[360]\r\n" + c.Line + std::string(lineEnd);
      RunCheck(ini);
      EXPECT_EQ(c.WantErrors, ValidatorErrors()) << "INI:\n" << ini;
      EXPECT_EQ(c.WantStored, Stored(InstallSettings.Floppy360Files))
          << "INI:\n"
          << ini;
    }
  }
}

TEST(CheckFloppyList, EachHeadingNamesItsTagAndFillsItsOwnList) {
  // The loop runs over the program's own table, so a heading added to it is tested without a
  // change here.
  for (const FloppyHeading& heading : FloppyHeadings) {
    const std::string t(heading.Tag);
    const std::string ini = "[" + t + "]\r\nQ,0,1,A\r\nC,1,2\r\nCX,1,2,A\r\n" +
                            "E,1,2,A.TXT\r\nC,1,2,A\r\n";
    RunCheck(ini);
    EXPECT_EQ((Messages{"2: First character of " + t +
                            " data line must be an \"E\" or \"C\". Error in "
                            "line 2.",
                        "2: Source disk in " + t +
                            " data line must be greater than 0. Error in line "
                            "2.",
                        "3: " + t +
                            " data lines require 3 commas. 2 commas found. "
                            "Error in line 3.",
                        "3: The Destination Disk is invalid. Error in line 3.",
                        "4: Second character " + t +
                            " data line is not a comma. Error in line 4.",
                        "5: File in " + t +
                            " data line not an EXE. Error in line 5."}),
              ValidatorErrors())
        << ini;
    // Every floppy list is read, not just the one under test: List is a pointer to member, and an
    // entry stored through the wrong one would appear in a list that has to be empty. This also
    // needs each RunCheck to start with empty lists.
    for (const FloppyHeading& other : FloppyHeadings) {
      const Messages want =
          other.Id == heading.Id ? Messages{"C|1|2|A"} : Messages{};
      EXPECT_EQ(want, Stored(InstallSettings.*other.List))
          << ini << "list of " << other.Tag;
    }
  }
}

TEST(CheckFileLists, RepeatedSectionsAppendInFileOrder) {
  // The [360] line is the same in both sections, and both copies are expected: a repeated entry is
  // neither dropped nor reported. The sections alternate so that a heading that emptied its list
  // would lose F1 or the first F2.
  RunCheck(
      "[HFILES]\r\nC,1,A,F1\r\n[360]\r\nC,1,1,F2\r\n[HFILES]\r\nC,2,B,F3\r\n"
      "[360]\r\nC,1,1,F2\r\n");
  EXPECT_EQ((Messages{"C|1|A|F1", "C|2|B|F3"}),
            Stored(InstallSettings.HardDiskFiles));
  EXPECT_EQ((Messages{"C|1|1|F2", "C|1|1|F2"}),
            Stored(InstallSettings.Floppy360Files));
}
