/*
 * Tests the file helpers: reading whole files and descriptors up to a size limit, finding files by
 * DOS rules, and working on path names. The readers share one contract, that success fills a
 * FileBytes and failure leaves it empty with the error number in a Failure; small wrappers reduce
 * that to one number to compare. Pipes are fed from a second thread where the text is larger than
 * a pipe holds. The tests that touch the disk work in scratch directories on a file system that
 * tells upper from lower case.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>

#include "platform/Files.h"
#include "platform/ScratchDir.h"

namespace {

// 0, or the error number of the failure.
int ReadFileErrno(const std::string& path, FileBytes& bytes,
                  std::size_t maxSize) {
  Failure failure;
  return ReadWholeFile(path, bytes, maxSize, failure) ? 0 : failure.Errnum;
}

int ReadFdErrno(int fd, FileBytes& bytes, std::size_t maxSize) {
  Failure failure;
  return ReadDescriptor(fd, "fd", bytes, maxSize, failure) ? 0 : failure.Errnum;
}

// Copies by size and not up to a zero byte, so a zero inside the text is kept. At size 0 the data
// pointer, which may be null, is not used.
std::string AsText(const FileBytes& bytes) {
  return bytes.Size == 0 ? std::string()
                         : std::string(bytes.Data.get(), bytes.Size);
}

// `text` written into a pipe by another thread; the read end is returned.
struct PipeFeed {
  // Writing on the reader's own thread would block for ever once the pipe was full. The thread
  // uses Text and Ends through this, so the pipe is made before it starts.
  explicit PipeFeed(std::string text) : Text(std::move(text)) {
    EXPECT_EQ(0, pipe(Ends));
    Writer = std::thread([this] {
      std::string_view rest = Text;
      while (!rest.empty()) {
        // Small writes: the reader sees many short reads.
        ssize_t n = write(Ends[1], rest.data(),
                          std::min<std::size_t>(rest.size(), 10000));
        // A failed write ends the loop and so still reaches the close below.
        if (n <= 0)
          break;
        rest.remove_prefix(static_cast<std::size_t>(n));
      }
      // The reader sees the end of the data only once the write end is closed.
      close(Ends[1]);
    });
  }
  // Joins first, because closing the read end under a running writer would raise SIGPIPE. It
  // follows that a test must read the pipe to its end, or the join never returns.
  ~PipeFeed() {
    Writer.join();
    close(Ends[0]);
  }
  int ReadEnd() const { return Ends[0]; }
  std::string Text;
  int Ends[2] = {-1, -1};
  std::thread Writer;
};

// Steps through the alphabet by 7: a, h, o, v, c and so on, with all 26 letters before it repeats.
// A lost or repeated block shows unless its length is a multiple of 26; 4096 bytes, for one, shift
// the letters by 14 places.
std::string Pattern(std::size_t size) {
  std::string text(size, ' ');
  for (std::size_t i = 0; i < size; ++i)
    text[i] = static_cast<char>('a' + i * 7 % 26);
  return text;
}

}  // namespace

TEST(FileExists, TrueOnlyForExistingNonDirectories) {
  ScratchDir dir;
  dir.Touch("E.EXE");
  ASSERT_EQ(0, mkdir((dir.Path + "/DIR.EXE").c_str(), 0755));
  EXPECT_TRUE(FileExists(dir.Path + "/E.EXE"));
  EXPECT_FALSE(FileExists(dir.Path + "/DIR.EXE"));
  EXPECT_FALSE(FileExists(dir.Path + "/MISSING"));
  // The empty path names no file and is answered with false.
  EXPECT_FALSE(FileExists(""));
}

TEST(ReadWholeFile, ReadsBytesAndReportsErrno) {
  ScratchDir dir;
  // The length 6 is given because the text holds a zero byte; without it the string would end
  // after "A\r\n".
  dir.Touch("a.ini", std::string("A\r\n\0B\x1A", 6));
  FileBytes bytes;
  EXPECT_EQ(0, ReadFileErrno(dir.Path + "/a.ini", bytes, 100));
  EXPECT_EQ(std::string("A\r\n\0B", 5), AsText(bytes)) << "26 ends the text";
  dir.Touch("empty.ini", "");
  // An empty file is a success of size 0, not an error.
  EXPECT_EQ(0, ReadFileErrno(dir.Path + "/empty.ini", bytes, 100));
  EXPECT_EQ(0u, bytes.Size);
  EXPECT_EQ(ENOENT, ReadFileErrno(dir.Path + "/missing.ini", bytes, 100));
  EXPECT_EQ(EISDIR, ReadFileErrno(dir.Path, bytes, 100));
  EXPECT_EQ(ENOENT, ReadFileErrno(dir.Path + "/no/such.ini", bytes, 100));
  Failure failure;
  EXPECT_FALSE(ReadWholeFile(dir.Path, bytes, 100, failure));
  EXPECT_EQ(dir.Path + ": Is a directory", failure.Message);
  EXPECT_EQ(0u, bytes.Size);
  EXPECT_EQ(nullptr, bytes.Data);
}

TEST(ReadWholeFile, ReadsAFileOfMegabytesWhole) {
  ScratchDir dir;
  // Big enough for the block that may lie on huge pages.
  std::string text = Pattern(5'000'001);
  dir.Touch("big.ini", text);
  FileBytes bytes;
  // The limit equals the size, so this also shows that a file of exactly the limit is accepted.
  EXPECT_EQ(0, ReadFileErrno(dir.Path + "/big.ini", bytes, text.size()));
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
  EXPECT_TRUE(AsText(bytes) == text);
}

TEST(ReadWholeFile, RefusesMoreThanTheLimitAsTooLarge) {
  ScratchDir dir;
  dir.Touch("a.ini", "12345");
  FileBytes bytes;
  EXPECT_EQ(0, ReadFileErrno(dir.Path + "/a.ini", bytes, 5));
  EXPECT_EQ("12345", AsText(bytes));
  EXPECT_EQ(EFBIG, ReadFileErrno(dir.Path + "/a.ini", bytes, 4));
  // The five bytes of the earlier successful read are gone: a refused read does not leave old
  // contents behind.
  EXPECT_EQ(0u, bytes.Size);
  // Sparse: refused from its size alone, before anything is read.
  std::string big = dir.Path + "/big.ini";
  dir.Touch("big.ini", "");
  // The new size is 4294967296 bytes, just one more than the limit UINT32_MAX.
  ASSERT_EQ(0, truncate(big.c_str(), off_t{1} << 32));
  EXPECT_EQ(EFBIG, ReadFileErrno(big, bytes, UINT32_MAX));
  EXPECT_EQ(0u, bytes.Size);
}

TEST(ReadDescriptor, ReadsAPipeThatOutgrowsEveryBlock) {
  std::string text = Pattern(1'000'003);
  {
    PipeFeed feed(text);
    FileBytes bytes;
    EXPECT_EQ(0, ReadFdErrno(feed.ReadEnd(), bytes, text.size()));
    EXPECT_TRUE(AsText(bytes) == text);
  }
  {
    PipeFeed feed(text);
    FileBytes bytes;
    // A pipe has no size to ask for beforehand, so the excess shows only while reading, and what
    // was read by then is dropped.
    EXPECT_EQ(EFBIG, ReadFdErrno(feed.ReadEnd(), bytes, text.size() - 1));
    EXPECT_EQ(0u, bytes.Size);
    EXPECT_EQ(nullptr, bytes.Data);
    // The writer still needs a reader to finish.
    char sink[1 << 16];
    // The body is empty because the bytes do not matter; read returns 0 once the writer has closed
    // its end.
    while (read(feed.ReadEnd(), sink, sizeof sink) > 0) {
    }
  }
}

TEST(ReadDescriptor, StopsAtCharacter26WithoutWaitingForTheEnd) {
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  // The writer stays open: a read past the 26 would wait for ever.
  std::string text = "[TOPLINE]\r\nA\x1A[more]";
  // These 19 bytes fit in the pipe, so the write returns although nobody is reading yet.
  ASSERT_EQ(static_cast<ssize_t>(text.size()),
            write(ends[1], text.data(), text.size()));
  FileBytes bytes;
  EXPECT_EQ(0, ReadFdErrno(ends[0], bytes, 100));
  EXPECT_EQ("[TOPLINE]\r\nA", AsText(bytes));
  close(ends[0]);
  close(ends[1]);
}

TEST(ReadDescriptor, ReadsAFileFromWhereItStands) {
  ScratchDir dir;
  dir.Touch("a.ini", "skip;keep");
  int fd = open((dir.Path + "/a.ini").c_str(), O_RDONLY);
  ASSERT_LE(0, fd);
  // Moves past "skip;", leaving 4 of the 9 bytes, which is just the limit used below.
  ASSERT_EQ(5, lseek(fd, 5, SEEK_SET));
  FileBytes bytes;
  // Only what is left counts against the limit.
  EXPECT_EQ(0, ReadFdErrno(fd, bytes, 4));
  EXPECT_EQ("keep", AsText(bytes));
  close(fd);
  EXPECT_EQ(EBADF, ReadFdErrno(fd, bytes, 4));
}

TEST(ResolveDosPath, MatchesEachNameIgnoringCase) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir((dir.Path + "/Work").c_str(), 0755));
  // The two spellings differ only in case. "S" comes before "s" in byte order, so Setup.Ini is the
  // one expected, although it was created second.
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
  // With no match for the last name it is kept as written, while the directory before it is still
  // corrected to "Work".
  EXPECT_EQ(dir.Path + "/Work/MISSING.INI",
            ResolveDosPath(dir.Path + "\\WORK\\MISSING.INI"));
  // The drive letter is dropped and the backslash becomes the root.
  EXPECT_EQ("/", ResolveDosPath("C:\\"));
}

// The mask must cover the whole name, so "a*c" refuses "abcd". A star may match nothing, as in
// ".INI", and may run across dots, as in "a.b.ini". Bytes above 127 are compared as they are: C4h
// and E4h differ.
TEST(MatchesMask, MatchesIgnoringAsciiCase) {
  struct Case {
    const char* Name;
    const char* Mask;
    bool Want;
  };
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

// Works on the text alone, so none of these directories has to exist. An absolute name replaces
// the directory, ".." at the root stays there, and doubled or trailing slashes vanish.
TEST(JoinPath, ResolvesDotsByName) {
  struct Case {
    const char* Dir;
    const char* Name;
    const char* Want;
  };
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
  // "/wx" starts with the same characters as "/w" but is not below it, so the path comes back
  // whole.
  EXPECT_EQ("/wx/X.INI", NameBelow("/wx/X.INI", "/w"));
  EXPECT_EQ("/X.INI", NameBelow("/X.INI", "/w"));
  // The root already ends in a slash, so only that one character is removed.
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
  for (const Case& c : cases) {
    // Asked both ways round, since the answer must not depend on the order, nor on which of the
    // two paths is missing.
    EXPECT_EQ(c.Want, SamePathFile(c.Path, file)) << c.Path;
    EXPECT_EQ(c.Want, SamePathFile(file, c.Path)) << c.Path;
  }
}
