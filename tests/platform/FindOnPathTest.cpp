/*
 * Checks the lookup of programs, the running program's own directory and the listing of
 * directories against real files in scratch trees. The lookup tests set PATH, and where it matters
 * the current directory, through scope guards, then compare both the returned flag and the output
 * string, since a failed lookup has a defined output too. The guards are declared after the
 * ScratchDir, so they are undone before the tree is removed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Paths.h"
#include "platform/ScratchDir.h"

TEST(FindOnPath, SearchesPathInOrderSkippingEmptyEntries) {
  ScratchDir dir;
  std::string dos = dir.MakeDir("dos");
  std::string tools = dir.MakeDir("tools");
  std::string late = dir.MakeDir("late");
  std::string asDir = dir.MakeDir("asdir");
  dir.MakeDir("asdir/E.EXE");  // a directory of that name is no editor
  dir.Touch("tools/E.EXE");
  dir.Touch("late/E.EXE");
  // An empty directory to stand in. The current directory is searched before PATH, so an E.EXE
  // lying where the tests were started would otherwise win every case.
  std::string cwd = dir.MakeDir("cwd");
  CurrentDirGuard inCwd(cwd);

  struct Case {
    std::string Path;
    std::string Want;
  };
  // Both tools and late hold the file, so the second case shows that PATH order decides: dos has
  // none, late comes next and wins over tools. The last case shows that an entry ending in "/"
  // gets no second slash.
  const Case cases[] = {
      {dos + "::" + tools, tools + "/E.EXE"},
      {":" + dos + ":" + late + ":" + tools + ":", late + "/E.EXE"},
      {asDir + ":" + tools, tools + "/E.EXE"},
      {tools + "/", tools + "/E.EXE"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so PATH is back to its old value before the next one sets its own.
    EnvGuard path("PATH", c.Path);
    std::string found;
    EXPECT_TRUE(FindOnPath("E.EXE", found)) << "PATH=" << c.Path;
    EXPECT_EQ(c.Want, found) << "PATH=" << c.Path;
  }
}

TEST(FindOnPath, CurrentDirectoryWinsOverPath) {
  ScratchDir dir;
  std::string tools = dir.MakeDir("tools");
  dir.Touch("tools/E.EXE");
  dir.Touch("E.EXE");
  CurrentDirGuard inDir(dir.Path);
  EnvGuard path("PATH", tools);
  std::string found;
  EXPECT_TRUE(FindOnPath("E.EXE", found));
  // A hit in the current directory comes back as the bare name, with no directory put before it.
  EXPECT_EQ("E.EXE", found);
}

TEST(FindOnPath, FailsWithTheNameAsGiven) {
  ScratchDir dir;
  std::string tools = dir.MakeDir("tools");
  dir.Touch("tools/E.EXE");
  // This tree is both the current directory and the PATH of the first case, so the search meets
  // the directory E.EXE twice and must pass it over both times.
  dir.MakeDir("E.EXE");
  CurrentDirGuard inDir(dir.Path);
  struct Case {
    std::string Path;
    std::string Name;
  };
  const Case cases[] = {
      {dir.Path, "E.EXE"},   // only the directory named E.EXE
      {"", "E.EXE"},         // empty PATH
      {tools, ""},           // empty name
      {tools, "bin/E.EXE"},  // a name with "/" is not searched for
      {tools, "/no/such/E.EXE"},
  };
  for (const Case& c : cases) {
    EnvGuard path("PATH", c.Path);
    // The old content must be replaced on failure as well: with an empty name, "stale" has to
    // become "".
    std::string found = "stale";
    EXPECT_FALSE(FindOnPath(c.Name, found)) << c.Name << " PATH=" << c.Path;
    EXPECT_EQ(c.Name, found);
  }
  // An unset PATH is a case of its own beside the empty one above, because getenv then gives a
  // null pointer.
  EnvGuard noPath("PATH", std::nullopt);
  std::string found;
  EXPECT_FALSE(FindOnPath("E.EXE", found));
}

TEST(FindOnPath, TakesANameWithSlashAsGiven) {
  ScratchDir dir;
  std::string editor = dir.Touch("ed");
  // With PATH empty, the hit can come only from the full path in the name itself.
  EnvGuard path("PATH", "");
  std::string found;
  EXPECT_TRUE(FindOnPath(editor, found));
  EXPECT_EQ(editor, found);
}

TEST(OwnDirectory, IsTheDirectoryOfTheRunningProgram) {
  std::string own = OwnDirectory();
  // Stops here when empty, because back() on an empty string is undefined.
  ASSERT_FALSE(own.empty());
  EXPECT_EQ('/', own.back());
  EXPECT_TRUE(FileExists(own + "UnitTests")) << own;
}

TEST(ListDirectory, ListsEntriesWithTheirKind) {
  ScratchDir dir;
  dir.Touch("SETUP.INI");
  dir.Touch(".hidden.ini");
  dir.MakeDir("sub");
  ASSERT_EQ(
      0, symlink((dir.Path + "/sub").c_str(), (dir.Path + "/linkdir").c_str()));
  // A link that leads nowhere has no kind to report, so broken.ini is absent from the expected
  // list, while linkdir counts as the directory it leads to.
  ASSERT_EQ(0, symlink((dir.Path + "/gone").c_str(),
                       (dir.Path + "/broken.ini").c_str()));
  std::vector<DirectoryEntry> entries;
  Failure failure;
  ASSERT_TRUE(ListDirectory(dir.Path, entries, failure)) << failure.Message;
  std::vector<std::string> seen;
  for (const DirectoryEntry& entry : entries)
    seen.push_back(entry.Name + (entry.IsDirectory ? "/" : ""));
  // The system returns entries in no fixed order. Sorted by byte, "." comes before capitals and
  // capitals before small letters.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ((std::vector<std::string>{".hidden.ini", "SETUP.INI", "linkdir/",
                                      "sub/"}),
            seen);
}

TEST(ListDirectory, ReportsADirectoryItCannotRead) {
  ScratchDir dir;
  std::string file = dir.Touch("plain");
  struct Case {
    std::string Dir;
    std::string WantErr;
  };
  const Case cases[] = {
      {dir.Path + "/missing",
       "cannot read " + dir.Path + "/missing: No such file or directory"},
      {file, "cannot read " + file + ": Not a directory"},
  };
  for (const Case& c : cases) {
    // Starts with an entry so that the check for emptiness proves the failed call cleared the
    // list.
    std::vector<DirectoryEntry> entries = {{"stale", false}};
    Failure failure;
    EXPECT_FALSE(ListDirectory(c.Dir, entries, failure)) << c.Dir;
    EXPECT_EQ(c.WantErr, failure.Message);
    EXPECT_TRUE(entries.empty());
  }
}

TEST(FindCommand, LooksOnlyInAbsolutePathDirectoriesForExecutableFiles) {
  ScratchDir dir;
  std::string cwd = dir.MakeDir("cwd");
  std::string plain = dir.MakeDir("plain");
  std::string bin = dir.MakeDir("bin");
  // Executable on purpose: only its place in the current directory can rule it out.
  dir.Touch("cwd/ed", "#!/bin/sh\n", 0755);
  dir.Touch("plain/ed", "#!/bin/sh\n", 0644);
  dir.MakeDir("plain/vi");
  dir.Touch("bin/ed", "#!/bin/sh\n", 0755);
  dir.Touch("bin/vi", "#!/bin/sh\n", 0755);
  CurrentDirGuard inCwd(cwd);
  struct Case {
    std::string Name;
    std::string Path;
    bool Found;
    std::string Want;
  };
  // In the third case the empty entry and "." both mean the current directory, where an executable
  // ed stands, yet the lookup fails and gives back the name.
  const Case cases[] = {
      // Not the current directory, a non-executable file or a directory.
      {"ed", plain + ":" + bin, true, bin + "/ed"},
      {"vi", plain + ":" + bin, true, bin + "/vi"},
      {"ed", ":.:cwd:" + plain, false, "ed"},
      // A name with "/" is the path it names.
      {"./ed", bin, true, "./ed"},
      {plain + "/ed", bin, false, plain + "/ed"},
      {"", bin, false, ""},
  };
  for (const Case& c : cases) {
    EnvGuard path("PATH", c.Path);
    std::string found;
    EXPECT_EQ(c.Found, FindCommand(c.Name, found)) << c.Name << " " << c.Path;
    EXPECT_EQ(c.Want, found) << c.Name << " " << c.Path;
  }
}
