/*
 * Checks how a distribution set is recognised and read, from the matching of single file names up
 * to the contents of each disk. OpenMediaSet inspects a directory, records layout and disks in the
 * global MediaSet and returns an empty string or the text of the problem; ReadMediaSet then lists
 * the files of the recorded disks. Since MediaSet outlives a test, tests that open a set
 * successfully call ResetMediaSet at their end. The parser for mdir's output is tested on fixed
 * text, so it needs neither images nor mtools.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/FatNames.h"
#include "media/MediaFixture.h"
#include "media/MediaSet.h"

// The key and the validity are separate answers: a name that is not valid still gets a key. "BAD
// NAME.TXT" comes back whole, while "README." loses its bare dot and so equals "README".
TEST(FatNames, AreMatchedAsDosMatchesThem) {
  struct Case {
    const char* Name;
    const char* Key;
    bool Valid;
  };
  const Case cases[] = {
      {"SETUP.EXE", "SETUP.EXE", true},
      {"setup.exe", "SETUP.EXE", true},
      {"Setup.Exe", "SETUP.EXE", true},
      // DOS cuts the name to 8 and the extension to 3 characters.
      {"LONGFILENAME.TEXT", "LONGFILE.TEX", true},
      {"README", "README", true},
      {"README.", "README", true},
      {"~$#!.{}@", "~$#!.{}@", true},
      // Code page 437 letters are upper-cased as DOS does: 84h is an a
      // with diaeresis, 8Eh its capital, neither a valid name character.
      {"\x84.TXT", "\x8E.TXT", false},
      {"", "", false},
      {".EXE", ".EXE", false},
      {"BAD NAME.TXT", "BAD NAME.TXT", false},
      {"A.B.C", "A.B.C", false},
      {"A,B.TXT", "A,B.TXT", false},
      {"SUB\\FILE.EXE", "SUB\\FILE.EXE", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Key, DosNameKey(c.Name)) << c.Name;
    EXPECT_EQ(c.Valid, IsValidFatName(c.Name)) << c.Name;
  }
}

namespace {

// Folder defaults to false, so an entry given by name alone, such as {"SETUP.INI"}, becomes a
// plain file.
struct Entry {
  std::string Name;
  bool Folder = false;
};

// Turns each disk into a word such as "2=disk2", so that one comparison covers the number, the
// name as spelled on the disk, and the order.
std::vector<std::string> DiskWords(const MediaSetRecord& set) {
  std::vector<std::string> words;
  for (const MediaDisk& disk : set.Disks)
    words.push_back(std::to_string(disk.Number) + "=" + disk.Name);
  return words;
}

}  // namespace

// The disks must come in order of number, not of name: by bytes "Disk10" would stand before
// "disk2", yet 2 is expected before 10. A gap is kept, so folders 1 and 3 stay disks 1 and 3.
// Loose files make up a single disk 1 named ".", and other folders beside them are passed over.
TEST(MediaSet, RecognisesTheLayoutsAndSaysWhatItFoundOtherwise) {
  struct Case {
    const char* Title;
    std::vector<Entry> Entries;
    MediaLayout Layout;
    std::vector<std::string> Disks;
    // For duplicates the two names are expected in byte order, whatever order they were created
    // in: "1" before "DISK1", and "DISK01.IMG" before "DISK1.IMG".
    std::string Problem;  ///< After "--media=DIR: ".
  };
  const std::string expected =
      "; a set is folders DISK1, DISK2, ... (or 1, 2, ...), images "
      "DISK1.IMG, DISK2.IMG, ..., or the files of one disk";
  const Case cases[] = {
      {"disk folders, any case, with files beside them",
       {{"DISK1", true}, {"disk2", true}, {"Disk10", true}, {"SETUP.INI"}},
       MediaLayout::DiskFolders,
       {"1=DISK1", "2=disk2", "10=Disk10"},
       ""},
      {"numbered folders, a gap and a folder of another name",
       {{"1", true}, {"3", true}, {"notes", true}},
       MediaLayout::DiskFolders,
       {"1=1", "3=3"},
       ""},
      {"images, any case",
       {{"DISK1.IMG"}, {"disk2.img"}, {"3.Img"}, {"README.TXT"}},
       MediaLayout::DiskImages,
       {"1=DISK1.IMG", "2=disk2.img", "3=3.Img"},
       ""},
      {"the files of one disk",
       {{"SETUP.EXE"}, {"README.TXT"}, {"extra", true}},
       MediaLayout::OneFolder,
       {"1=."},
       ""},
      {"folders and images together",
       {{"DISK1", true}, {"DISK2.IMG"}},
       MediaLayout::None,
       {},
       "found disk folders (DISK1) and disk images (DISK2.IMG) together; a "
       "set is one or the other"},
      {"two entries for one disk",
       {{"DISK1", true}, {"1", true}},
       MediaLayout::None,
       {},
       "found two entries for distribution disk 1: 1 and DISK1"},
      {"leading zeros make the same number",
       {{"DISK1.IMG"}, {"DISK01.IMG"}},
       MediaLayout::None,
       {},
       "found two entries for distribution disk 1: DISK01.IMG and "
       "DISK1.IMG"},
      {"nothing", {}, MediaLayout::None, {}, "found nothing" + expected},
      {"only other folders",
       {{"docs", true}, {"src", true}},
       MediaLayout::None,
       {},
       "found 2 folders (docs/, src/) and no files" + expected},
      {"a disk number out of range is not a disk",
       {{"DISK0", true}, {"DISK99999", true}},
       MediaLayout::None,
       {},
       "found 2 folders (DISK0/, DISK99999/) and no files" + expected},
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps the entries of one layout from turning up in the next.
    ScratchDir dir;
    for (const Entry& entry : c.Entries) {
      if (entry.Folder) {
        dir.MakeDir(entry.Name);
      } else {
        dir.Touch(entry.Name);
      }
    }
    std::string problem = OpenMediaSet(dir.Path);
    if (c.Problem.empty()) {
      EXPECT_EQ("", problem) << c.Title;
    } else {
      EXPECT_EQ("--media=" + dir.Path + ": " + c.Problem, problem) << c.Title;
    }
    // Checked after failures too: a refused directory must leave no layout and no disks, even
    // though the case before it may have opened well.
    EXPECT_EQ(c.Layout, MediaSet.Layout) << c.Title;
    EXPECT_EQ(c.Disks, DiskWords(MediaSet)) << c.Title;
  }
  // The global would otherwise still describe a scratch directory that belonged to this test.
  ResetMediaSet();
}

// A path that does not exist gets the plain system error, while a file given in place of its
// directory also gets the explanation of what a set is.
TEST(MediaSet, ADirectoryThatIsNotThereOrNotADirectoryIsAUsageProblem) {
  ScratchDir dir;
  std::string file = dir.Touch("DISK1.IMG");
  EXPECT_EQ("--media=" + dir.File("none") + ": No such file or directory",
            OpenMediaSet(dir.File("none")));
  EXPECT_EQ("--media=" + file +
                ": not a directory (a set is folders DISK1, DISK2, ... (or 1, "
                "2, ...), images DISK1.IMG, DISK2.IMG, ..., or the files of "
                "one disk)",
            OpenMediaSet(file));
  EXPECT_EQ(MediaLayout::None, MediaSet.Layout);
}

TEST(MediaSet, ReadsFolderDisksWithTheirSizes) {
  MediaFixture fixture;
  fixture.Folder("DISK1", {{"SETUP.EXE", 1000}, {"empty.dat", 0}});
  fixture.Folder("DISK2", {});
  // An assertion, because ReadMediaSet works from what this call stored in MediaSet.
  ASSERT_EQ("", OpenMediaSet(fixture.Set));
  MediaContents contents = ReadMediaSet(MediaSet);
  // The count must hold before the disks are indexed below.
  ASSERT_EQ(2u, contents.Disks.size());
  ASSERT_TRUE(contents.Disks[0].Read);
  std::vector<std::string> files;
  for (const MediaFile& file : contents.Disks[0].Files)
    files.push_back(file.Name + "=" + std::to_string(file.Size));
  // A directory gives its entries in no fixed order, so they are sorted before the comparison.
  // Upper case sorts before lower case in bytes, hence SETUP.EXE before empty.dat.
  std::sort(files.begin(), files.end());
  EXPECT_EQ((std::vector<std::string>{"SETUP.EXE=1000", "empty.dat=0"}), files);
  // An empty folder counts as read with no files, which differs from a disk that could not be
  // read.
  EXPECT_TRUE(contents.Disks[1].Read);
  EXPECT_TRUE(contents.Disks[1].Files.empty());
  ResetMediaSet();
}

// A listing needs its "Directory for" line to be accepted. Name and extension columns are joined
// by a dot, and by none if the extension is blank; letter case is kept. Of a long name only the
// short form is used. Directories and the totals line yield no file, so the total of 5 in the
// first case goes with four results.
TEST(MediaSet, ParsesTheListingOfMdir) {
  const std::string head =
      " Volume in drive : has no label\n"
      " Volume Serial Number is 6371-4D9C\n"
      "Directory for ::/\n"
      "\n";
  struct Case {
    const char* Title;
    std::string Listing;
    bool Parsed;
    std::vector<std::string> Files;
  };
  const Case cases[] = {
      {"files, a long name and a directory",
       head + "setup    exe      5000 2026-12-25  18:57 \n"
              "README   TXT         3 2026-12-25  18:57 \n"
              "LONGFI~1 TXT         2 2026-12-25  18:57  LongFileName.txt\n"
              "NOEXT               0 2026-12-25  18:57 \n"
              "SUB          <DIR>     2026-12-25  18:57 \n"
              "        5 files               5 005 bytes\n",
       true,
       {"setup.exe=5000", "README.TXT=3", "LONGFI~1.TXT=2", "NOEXT=0"}},
      {"an empty disk", head + "No files\n", true, {}},
      {"no directory line", "init :: non DOS media\n", false, {}},
      {"a line not of the columns", head + "what is this\n", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<MediaFile> files;
    EXPECT_EQ(c.Parsed, ParseMdirListing(c.Listing, files)) << c.Title;
    std::vector<std::string> words;
    for (const MediaFile& file : files)
      words.push_back(file.Name + "=" + std::to_string(file.Size));
    // After a refused listing the content of files is left unchecked, so callers should not rely
    // on it.
    if (c.Parsed) {
      EXPECT_EQ(c.Files, words) << c.Title;
    }
  }
}
