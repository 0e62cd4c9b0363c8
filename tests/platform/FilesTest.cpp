#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/Files.h"

namespace {

struct TempDir {
  TempDir() {
    char pattern[] = "/tmp/inicheck-files-XXXXXX";
    Path = mkdtemp(pattern);
  }
  ~TempDir() {
    if (std::system(("rm -rf " + Path).c_str()) != 0)
      ADD_FAILURE();
  }
  void Touch(const std::string& name, const std::string& text = "x") const {
    std::ofstream(Path + "/" + name) << text;
  }
  std::string Path;
};

}  // namespace

TEST(FileExists, TrueOnlyForExistingNonDirectories) {
  TempDir dir;
  dir.Touch("E.EXE");
  ASSERT_EQ(0, mkdir((dir.Path + "/DIR.EXE").c_str(), 0755));
  EXPECT_TRUE(FileExists(dir.Path + "/E.EXE"));
  EXPECT_FALSE(FileExists(dir.Path + "/DIR.EXE"));
  EXPECT_FALSE(FileExists(dir.Path + "/MISSING"));
  EXPECT_FALSE(FileExists(""));
}

TEST(ReadWholeFile, ReadsBytesAndReportsErrno) {
  TempDir dir;
  dir.Touch("a.ini", std::string("A\r\n\0B\x1A", 6));
  std::string bytes;
  EXPECT_EQ(0, ReadWholeFile(dir.Path + "/a.ini", bytes));
  EXPECT_EQ(std::string("A\r\n\0B\x1A", 6), bytes);
  EXPECT_EQ(ENOENT, ReadWholeFile(dir.Path + "/missing.ini", bytes));
  EXPECT_EQ(EISDIR, ReadWholeFile(dir.Path, bytes));
  EXPECT_EQ(ENOENT, ReadWholeFile(dir.Path + "/no/such.ini", bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST(ResolveDosPath, MatchesEachNameIgnoringCase) {
  TempDir dir;
  ASSERT_EQ(0, mkdir((dir.Path + "/Work").c_str(), 0755));
  dir.Touch("Work/setup.ini");
  dir.Touch("Work/Setup.Ini");
  dir.Touch("Work/EXACT.INI");
  dir.Touch("Work/exact.ini");
  EXPECT_EQ(dir.Path + "/Work/Setup.Ini",
            ResolveDosPath(dir.Path + "\\WORK\\SETUP.INI"))
      << "the first match in byte order wins";
  EXPECT_EQ(dir.Path + "/Work/EXACT.INI",
            ResolveDosPath(dir.Path + "/WORK/EXACT.INI"))
      << "an exact name wins over a case match";
  EXPECT_EQ(dir.Path + "/Work/MISSING.INI",
            ResolveDosPath(dir.Path + "\\WORK\\MISSING.INI"));
  EXPECT_EQ("/", ResolveDosPath("C:\\"));
}
