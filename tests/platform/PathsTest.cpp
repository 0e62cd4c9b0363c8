/*
 * Checks the path helpers, some on real files and some on strings alone. The file tests need a
 * file system that tells upper from lower case, since they create names that differ only in that.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/Paths.h"
#include "platform/ScratchDir.h"

// The directory and the empty name are the cases a plain test for existence or a careless join
// would get wrong.
TEST(FileExists, TrueOnlyForExistingNonDirectories) {
  ScratchDir dir;
  dir.Touch("E.EXE");
  ASSERT_EQ(0, mkdir((dir.Path + "/DIR.EXE").c_str(), 0755));
  EXPECT_TRUE(FileExists(dir.Path + "/E.EXE"));
  EXPECT_FALSE(FileExists(dir.Path + "/DIR.EXE"));
  EXPECT_FALSE(FileExists(dir.Path + "/MISSING"));
  EXPECT_FALSE(FileExists(""));
}

TEST(ResolveDosPath, MatchesEachNameIgnoringCase) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir((dir.Path + "/Work").c_str(), 0755));
  dir.Touch("Work/setup.ini");
  dir.Touch("Work/Setup.Ini");
  dir.Touch("Work/EXACT.INI");
  dir.Touch("Work/exact.ini");
  // Neither file is spelled SETUP.INI, so byte order decides: "S" (0x53) sorts before "s" (0x73),
  // and Setup.Ini wins.
  EXPECT_EQ(dir.Path + "/Work/Setup.Ini",
            ResolveDosPath(dir.Path + "\\WORK\\SETUP.INI"))
      << "the first match in byte order wins";
  EXPECT_EQ(dir.Path + "/Work/EXACT.INI",
            ResolveDosPath(dir.Path + "/WORK/EXACT.INI"))
      << "an exact name wins over a case match";
  // Work is still matched to its real spelling; the last name, which matches nothing, stays as
  // given.
  EXPECT_EQ(dir.Path + "/Work/MISSING.INI",
            ResolveDosPath(dir.Path + "\\WORK\\MISSING.INI"));
  EXPECT_EQ("/", ResolveDosPath("C:\\"));
}

TEST(MatchesMask, MatchesIgnoringAsciiCase) {
  struct Case {
    const char* Name;
    const char* Mask;
    bool Want;
  };
  // The mask must cover the whole name, so "a*c" fails on "abcd", and "*" may stand for nothing,
  // so ".INI" fits "*.INI". Bytes above 0x7F are compared as they are: 0xC4 and 0xE4 differ.
  const Case cases[] = {
      {"SETUP.INI", "*.INI", true},
      {"setup.ini", "*.INI", true},
      {"a.b.ini", "*.INI", true},
      {"setup.ini.bak", "*.INI", false},
      {"INI", "*.INI", false},
      {".INI", "*.INI", true},
      {"SETUP.INI", "S?TUP.*", true},
      {"SETUP.INI", "?.INI", false},
      {"x", "*", true},
      {"", "*", true},
      {"abc", "a*c*", true},
      {"abcd", "a*c", false},
      {"\xC4.ini", "\xE4.INI", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, MatchesMask(c.Name, c.Mask)) << c.Name << " " << c.Mask;
}

TEST(JoinPath, ResolvesDotsByName) {
  struct Case {
    const char* Dir;
    const char* Name;
    const char* Want;
  };
  // A name starting with "/" replaces the directory, ".." stops at the root, and empty parts, "."
  // and a closing slash drop out. None of these paths has to exist.
  const Case cases[] = {
      {"/a/b", "c.ini", "/a/b/c.ini"},
      {"/a/b", "..", "/a"},
      {"/a", "../..", "/"},
      {"/", "..", "/"},
      {"/a/b", "/x//y/./z", "/x/y/z"},
      {"/a", "sub/", "/a/sub"},
      {"/a", "", "/a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, JoinPath(c.Dir, c.Name)) << c.Dir << " + " << c.Name;
}

TEST(NameBelow, IsRelativeOnlyBelowTheDirectory) {
  EXPECT_EQ("sub/X.INI", NameBelow("/w/sub/X.INI", "/w"));
  // "/wx" begins with the same letters as "/w" but is another directory, so the path stays whole.
  EXPECT_EQ("/wx/X.INI", NameBelow("/wx/X.INI", "/w"));
  EXPECT_EQ("/X.INI", NameBelow("/X.INI", "/w"));
  EXPECT_EQ("etc/X.INI", NameBelow("/etc/X.INI", "/"));
}

TEST(SamePathFile, SameDeviceAndInodeThroughLinks) {
  ScratchDir dir;
  std::string file = dir.Touch("a.ini");
  std::string other = dir.Touch("b.ini");
  ASSERT_EQ(0, link(file.c_str(), dir.File("hard.ini").c_str()));
  // A relative link target is resolved from the link's own directory, so "a.ini" means the file
  // beside it.
  ASSERT_EQ(0, symlink("a.ini", dir.File("soft.ini").c_str()));
  ASSERT_EQ(0, symlink("gone", dir.File("dangling").c_str()));
  struct Case {
    std::string Path;
    bool Want;
  };
  const Case cases[] = {
      {file, true},
      {dir.File("hard.ini"), true},
      {dir.File("soft.ini"), true},
      {dir.File("./a.ini"), true},
      {other, false},
      {dir.File("dangling"), false},
      {dir.File("missing"), false},
  };
  // Asked both ways round, because the answer must not depend on which side is the link or cannot
  // be found.
  for (const Case& c : cases) {
    EXPECT_EQ(c.Want, SamePathFile(c.Path, file)) << c.Path;
    EXPECT_EQ(c.Want, SamePathFile(file, c.Path)) << c.Path;
  }
}
